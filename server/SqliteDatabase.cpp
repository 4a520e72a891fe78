/*
 * Wraps one SQLite connection: open() sets it up, and run() prepares, binds, steps and finalizes a
 * single statement. Since run() finalizes what it prepares, no statement is left to keep the
 * connection from closing.
 */
#include "server/SqliteDatabase.h"

namespace server {

// The text is fetched before its byte count, so the count is that of the UTF-8 form. NULL becomes
// empty text, and zero bytes inside the text are kept.
std::string SqliteDatabase::Row::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string();
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(db_);
}

bool SqliteDatabase::open(const std::filesystem::path& file, std::string* error) {
    sqlite3_close(db_);
    db_ = nullptr;
    // A failed open can still leave a handle; it supplies the message and is closed by the next
    // open() or the destructor.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        if (error) *error = db_ ? sqlite3_errmsg(db_) : "cannot open the database";
        return false;
    }
    // A statement that meets a lock of another connection retries for up to 2000 ms before it
    // fails.
    sqlite3_busy_timeout(db_, 2000);
    // WAL: readers on other connections see every committed change and never wait for a writer.
    if (run("PRAGMA foreign_keys = ON") && run("PRAGMA journal_mode = WAL")) return true;
    if (error) *error = lastError_;
    return false;
}

bool SqliteDatabase::run(std::string_view sql, std::initializer_list<Value> params,
                         const std::function<void(const Row&)>& onRow) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(db_);
        return false;
    }
    // SQLite numbers parameters from 1.
    int index = 1;
    for (const auto& value : params) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the binding doesn't depend on the
        // caller's string.
        if (const auto* number = std::get_if<std::int64_t>(&value))
            sqlite3_bind_int64(statement, index, *number);
        else if (const auto* text = std::get_if<std::string>(&value))
            sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(statement, index);
        ++index;
    }
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        if (onRow) onRow(Row(statement));
    const bool ok = step == SQLITE_DONE;
    // The message is copied before finalizing, as later calls on the connection may replace it. A
    // success leaves lastError_ as it was.
    if (!ok) lastError_ = sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return ok;
}

}  // namespace server
