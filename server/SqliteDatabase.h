#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace server {

// One SQLite connection. Every statement takes its values as bound parameters, never as SQL text.
// Not thread-safe: the owner serialises its calls.
class SqliteDatabase {
public:
    using Value = std::variant<std::nullptr_t, std::int64_t, std::string>;

    // One result row, valid inside the row callback only.
    class Row {
    public:
        explicit Row(sqlite3_stmt* statement) : statement_(statement) {}
        std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
        std::string text(int column) const;

    private:
        sqlite3_stmt* statement_;
    };

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens (or creates) the file, closing any connection opened before.
    bool open(const std::filesystem::path& file, std::string* error);
    // Runs one statement; each result row goes to onRow. False (and lastError) when it failed.
    bool run(std::string_view sql, std::initializer_list<Value> params = {},
             const std::function<void(const Row&)>& onRow = {});
    std::int64_t lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
    int changes() const { return sqlite3_changes(db_); }
    const std::string& lastError() const { return lastError_; }

private:
    sqlite3* db_ = nullptr;
    std::string lastError_;
};

}  // namespace server
