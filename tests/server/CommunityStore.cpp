/*
 * Keeps accounts, logins, bombings and ratings in an SQLite database and the pictures as PNG files
 * beside it. open must succeed before the other calls, since it creates the folder and the tables
 * they use. The calls that reach the database from outside take mutex_, while helpers such as
 * taken, queryUser, queryBombings and removeFiles take no lock and rely on the caller holding it.
 * A bombing's row holds a revision number for each of its two pictures, and that number is part of
 * the file names, so the row decides which files count. Tokens and session ids are stored only as
 * digests, and the plain text goes back to the caller once.
 */
#include "tests/server/CommunityStore.h"

#include <fstream>

#include "tests/server/ServerSecrets.h"

namespace testserver {

namespace {

// Run on each open, so every statement must do nothing when its table exists. NOCASE on username
// and email makes both the UNIQUE rule and later "= ?" lookups ignore the case of ASCII letters. A
// session's token_digest is no foreign key, which is why issueToken and closeSession clear such
// rows themselves. The key over both columns of ratings allows one rating for each user and
// bombing.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS users (id INTEGER PRIMARY KEY, username TEXT NOT NULL UNIQUE COLLATE NOCASE,"
    " email TEXT NOT NULL UNIQUE COLLATE NOCASE, salt TEXT NOT NULL, password_hash TEXT NOT NULL,"
    " iterations INTEGER NOT NULL, confirmed INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS tokens (digest TEXT PRIMARY KEY,"
    " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE, expires_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS sessions (digest TEXT PRIMARY KEY,"
    " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE, token_digest TEXT NOT NULL)",
    // AUTOINCREMENT: an id is never given twice, so no address of a deleted bombing comes back.
    "CREATE TABLE IF NOT EXISTS bombings (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " user_id INTEGER NOT NULL REFERENCES users(id), spot_id TEXT NOT NULL, title TEXT NOT NULL,"
    " is_app INTEGER NOT NULL, is_hardcore INTEGER NOT NULL, published INTEGER NOT NULL,"
    " created_at INTEGER NOT NULL, paint_revision INTEGER NOT NULL, mixed_revision INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS ratings (bombing_id INTEGER NOT NULL REFERENCES bombings(id) ON DELETE "
    "CASCADE,"
    " user_id INTEGER NOT NULL REFERENCES users(id), PRIMARY KEY (bombing_id, user_id))",
};

// Columns that data folders of earlier versions lack: {table, column, definition}.
constexpr const char* kAddedColumns[][3] = {
    {"tokens", "expires_at", "INTEGER NOT NULL DEFAULT 0"},
};

// The order of the columns is fixed by the numbers queryBombings reads them with, so a new column
// belongs at the end or needs those numbers changed. The ratings are counted in a subquery, so a
// bombing without any stays in the result with 0. The space at the end separates the condition
// that is appended.
constexpr const char* kBombingColumns =
    "SELECT b.id, b.user_id, u.username, b.spot_id, b.title, b.is_app, b.is_hardcore, b.published,"
    " b.created_at, b.paint_revision, b.mixed_revision,"
    " (SELECT COUNT(*) FROM ratings r WHERE r.bombing_id = b.id)"
    " FROM bombings b JOIN users u ON u.id = b.user_id ";

// Counts UTF-8 characters by skipping continuation bytes, which have the form 10xxxxxx. "é" is C3
// A9: C3 is counted, A9 masked with C0 gives 80 and is not, so the result is 1 where size() says
// 2.
size_t characterCount(const std::string& text) {
    size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// A rough check of form only: exactly one "@" with something on both sides and no blanks. "a@b"
// passes; "@b", "a@" and "a@b@c" don't.
bool looksLikeEmail(const std::string& email) {
    const auto at = email.find('@');
    return at != std::string::npos && at > 0 && at + 1 < email.size() &&
           email.find('@', at + 1) == std::string::npos &&
           email.find_first_of(" \t\r\n") == std::string::npos;
}

// Wall clock time, because the values are stored and must still mean the same after a restart.
std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Writes under a temporary name and renames at the end, so the final name doesn't show a
// half-written picture. A file that can't be opened also ends in false, as writing to the failed
// stream fails.
bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    const auto partial = path.string() + ".part";
    {
        // The inner block closes the stream before the rename; bytes may still sit in its buffer
        // until then, and Windows refuses to rename a file that is open this way.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    return !error;
}

}  // namespace

// Only keeps the settings; nothing is created until open. passwordIterations applies to new
// accounts, while a login uses the count stored with the account.
CommunityStore::CommunityStore(std::filesystem::path dataDir, int passwordIterations,
                               std::chrono::milliseconds tokenLifetime, PasswordHash passwordHash)
    : dataDir_(std::move(dataDir)),
      passwordIterations_(passwordIterations),
      tokenLifetime_(tokenLifetime),
      passwordHash_(std::move(passwordHash)) {}

// SQLite has no "IF NOT EXISTS" for added columns, so the table's description is asked first.
// Names can't be bound as parameters and are pasted into the SQL, so they must come from constants
// such as kAddedColumns. True means that the column is there, whether it was found or added.
bool CommunityStore::addMissingColumn(const char* table, const char* column, const char* definition) {
    bool found = false;
    db_.run(std::string("SELECT 1 FROM pragma_table_info('") + table + "') WHERE name = ?",
            {std::string(column)}, [&](const SqliteDatabase::Row&) { found = true; });
    return found || db_.run(std::string("ALTER TABLE ") + table + " ADD COLUMN " + column + " " + definition);
}

bool CommunityStore::open(std::string* error) {
    std::lock_guard lock(mutex_);
    std::error_code fsError;
    // Creates dataDir_ on the way, which the database file below needs. Folders that already exist
    // are no error.
    std::filesystem::create_directories(dataDir_ / "pictures", fsError);
    if (fsError) {
        if (error) *error = "cannot create " + (dataDir_ / "pictures").string() + ": " + fsError.message();
        return false;
    }
    if (!db_.open(dataDir_ / "community.sqlite", error)) return false;
    bool ok = true;
    // After the first failure the remaining statements are skipped, so lastError still describes
    // the one that failed.
    for (const char* statement : kSchema)
        ok = ok && db_.run(statement);
    // Must come before the update below, which uses expires_at. The new column fills old rows with
    // 0, and since userForToken wants a time later than now, those tokens would count as expired
    // without that update.
    for (const auto& [table, column, definition] : kAddedColumns)
        ok = ok && addMissingColumn(table, column, definition);
    // Tokens of a version without expiry start their lifetime now.
    ok = ok &&
         db_.run("UPDATE tokens SET expires_at = ? WHERE expires_at = 0", {nowMs() + tokenLifetime_.count()});
    if (!ok && error) *error = db_.lastError();
    return ok;
}

// The column name goes into the SQL as it is, so callers pass only the fixed words "username" or
// "email"; the value is bound. The comparison follows the column's NOCASE rule.
bool CommunityStore::taken(const char* column, const std::string& value) {
    bool found = false;
    db_.run(std::string("SELECT 1 FROM users WHERE ") + column + " = ?", {value},
            [&](const SqliteDatabase::Row&) { found = true; });
    return found;
}

// Collects the faults of all fields before answering, so a form can show them together. An empty
// result means success, and only then is id written. The lock is taken twice, with the slow
// password hashing in between, so other calls aren't held up by a registration.
CommunityStore::FieldErrors CommunityStore::registerUser(const Registration& r, bool confirmed,
                                                         std::int64_t* id) {
    FieldErrors errors;
    {
        std::lock_guard lock(mutex_);
        if (r.username.empty())
            errors["username"].push_back("can't be blank");
        else if (characterCount(r.username) > kMaxNameLength)
            errors["username"].push_back("is too long (maximum is 40 characters)");
        else if (taken("username", r.username))
            errors["username"].push_back("has already been taken");
        if (r.email.empty())
            errors["email"].push_back("can't be blank");
        else if (!looksLikeEmail(r.email))
            errors["email"].push_back("is invalid");
        else if (taken("email", r.email))
            errors["email"].push_back("has already been taken");
    }
    // Lengths are counted in characters: "ééé" has 6 bytes but only 3 characters and is too short.
    // The confirmation is checked separately, so "abc" with "abd" gives two errors.
    if (r.password.empty())
        errors["password"].push_back("can't be blank");
    else if (characterCount(r.password) < kMinPasswordLength)
        errors["password"].push_back("is too short (minimum is 6 characters)");
    if (r.passwordConfirmation != r.password)
        errors["password_confirmation"].push_back("doesn't match Password");
    if (!errors.empty()) return errors;

    const std::string salt = ServerSecrets::newSalt();
    const std::string hash = passwordHash_(r.password, salt, passwordIterations_);
    std::lock_guard lock(mutex_);
    if (!db_.run(
            "INSERT INTO users (username, email, salt, password_hash, iterations, confirmed)"
            " VALUES (?, ?, ?, ?, ?, ?)",
            {r.username, r.email, salt, hash, std::int64_t{passwordIterations_}, std::int64_t{confirmed}})) {
        // The same name or address may have been registered while the password was hashed.
        if (taken("username", r.username)) errors["username"].push_back("has already been taken");
        if (taken("email", r.email)) errors["email"].push_back("has already been taken");
        // Some error must be set here, because an empty map would tell the caller that the account
        // exists.
        if (errors.empty()) errors["username"].push_back("could not be stored");
        return errors;
    }
    // Read under the same lock as the insert, so no other insert through this store can change the
    // value in between.
    if (id) *id = db_.lastInsertId();
    return errors;
}

// An update that matches no row still succeeds, so the number of changed rows tells whether the
// name exists. Confirming an account a second time is true again, as SQLite counts matched rows.
bool CommunityStore::confirm(const std::string& username) {
    std::lock_guard lock(mutex_);
    return db_.run("UPDATE users SET confirmed = 1 WHERE username = ?", {username}) && db_.changes() > 0;
}

// The condition is pasted into the SQL and its values are bound, so where must be fixed text with
// a "?" for each value. The callers' conditions name a unique column or the id, so at most one row
// comes back.
std::optional<CommunityStore::User> CommunityStore::queryUser(
    const std::string& where, std::initializer_list<SqliteDatabase::Value> params) {
    std::optional<User> found;
    db_.run("SELECT id, username, email, confirmed FROM users WHERE " + where, params,
            [&](const SqliteDatabase::Row& row) {
                found = User{row.integer(0), row.text(1), row.text(2), row.integer(3) != 0};
            });
    return found;
}

std::optional<CommunityStore::User> CommunityStore::user(const std::string& username) {
    std::lock_guard lock(mutex_);
    return queryUser("username = ?", {username});
}

// Reads salt and hash under the lock, hashes without it, then reads the user again, as the account
// may have changed meanwhile. The password is judged before the confirmation, so Unconfirmed
// implies that the password was right. user is filled for both Accepted and Unconfirmed, and left
// alone when refused.
CommunityStore::LoginCheck CommunityStore::checkLogin(const std::string& username,
                                                      const std::string& password, User* user) {
    std::string salt, hash;
    std::int64_t iterations = 0;
    {
        std::lock_guard lock(mutex_);
        db_.run("SELECT salt, password_hash, iterations FROM users WHERE username = ?", {username},
                [&](const SqliteDatabase::Row& row) {
                    salt = row.text(0);
                    hash = row.text(1);
                    iterations = row.integer(2);
                });
    }
    // An unknown name leaves hash empty and is refused here. The iteration count comes from the
    // row, so accounts made under another setting can still log in.
    if (hash.empty() ||
        !ServerSecrets::sameHash(hash, passwordHash_(password, salt, static_cast<int>(iterations))))
        return LoginCheck::Refused;
    std::lock_guard lock(mutex_);
    const auto found = queryUser("username = ?", {username});
    if (!found) return LoginCheck::Refused;
    if (user) *user = *found;
    return found->confirmed ? LoginCheck::Accepted : LoginCheck::Unconfirmed;
}

std::string CommunityStore::issueToken(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    const std::int64_t now = nowMs();
    // Expired tokens go first, because the next statement finds leftover sessions by their token
    // no longer being there. "<=" mirrors the ">" in userForToken: a token whose time is exactly
    // now is already over.
    db_.run("DELETE FROM tokens WHERE expires_at <= ?", {now});
    db_.run("DELETE FROM sessions WHERE token_digest NOT IN (SELECT digest FROM tokens)");
    const std::string token = ServerSecrets::newToken();
    db_.run("INSERT INTO tokens (digest, user_id, expires_at) VALUES (?, ?, ?)",
            {ServerSecrets::digest(token), userId, now + tokenLifetime_.count()});
    return token;
}

// The text "null" counts as no token and is turned away without a query, as is an empty one.
std::optional<CommunityStore::User> CommunityStore::userForToken(const std::string& token) {
    if (token.empty() || token == "null") return std::nullopt;
    std::lock_guard lock(mutex_);
    // When no valid token has this digest, the inner query gives NULL, and a comparison with NULL
    // matches no user.
    return queryUser("id = (SELECT user_id FROM tokens WHERE digest = ? AND expires_at > ?)",
                     {ServerSecrets::digest(token), nowMs()});
}

// Stores the token's digest with the session, so that closing the session can end that login's
// token. The token must have been issued before, or the next issueToken removes the session as a
// leftover.
std::string CommunityStore::openSession(std::int64_t userId, const std::string& token) {
    std::lock_guard lock(mutex_);
    const std::string session = ServerSecrets::newToken();
    db_.run("INSERT INTO sessions (digest, user_id, token_digest) VALUES (?, ?, ?)",
            {ServerSecrets::digest(session), userId, ServerSecrets::digest(token)});
    return session;
}

void CommunityStore::closeSession(const std::string& sessionId) {
    if (sessionId.empty()) return;
    std::lock_guard lock(mutex_);
    const std::string digest = ServerSecrets::digest(sessionId);
    // The token goes first because it is found through the session's row; in the other order it
    // would stay valid after logout. An unknown session matches nothing in either statement.
    db_.run("DELETE FROM tokens WHERE digest = (SELECT token_digest FROM sessions WHERE digest = ?)",
            {digest});
    db_.run("DELETE FROM sessions WHERE digest = ?", {digest});
}

void CommunityStore::revokeToken(const std::string& token) {
    if (token.empty() || token == "null") return;
    std::lock_guard lock(mutex_);
    const std::string digest = ServerSecrets::digest(token);
    db_.run("DELETE FROM sessions WHERE token_digest = ?", {digest});
    db_.run("DELETE FROM tokens WHERE digest = ?", {digest});
}

// Both revisions start at 0, which means no picture yet, and galleryBombings leaves the bombing
// out until both are above 0. The 0 returned on failure can't be mistaken for an id, as SQLite
// numbers these rows from 1.
std::int64_t CommunityStore::createBombing(std::int64_t userId, const Details& d, std::int64_t createdAtMs) {
    std::lock_guard lock(mutex_);
    if (!db_.run("INSERT INTO bombings (user_id, spot_id, title, is_app, is_hardcore, published, created_at,"
                 " paint_revision, mixed_revision) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0)",
                 {userId, d.spotId, d.title, std::int64_t{d.isApp}, std::int64_t{d.isHardcore},
                  std::int64_t{d.published}, createdAtMs}))
        return 0;
    return db_.lastInsertId();
}

// MAX keeps a published bombing published: stored 1 and given 0 stays 1, while stored 0 and given
// 1 becomes 1. Writer, creation time and pictures are left as they are. False also when no bombing
// has the id.
bool CommunityStore::updateDetails(std::int64_t id, const Details& d) {
    std::lock_guard lock(mutex_);
    return db_.run(
               "UPDATE bombings SET spot_id = ?, title = ?, is_app = ?, is_hardcore = ?,"
               " published = MAX(published, ?) WHERE id = ?",
               {d.spotId, d.title, std::int64_t{d.isApp}, std::int64_t{d.isHardcore},
                std::int64_t{d.published}, id}) &&
           db_.changes() > 0;
}

// These words are part of the stored file names, so changing one would cut existing pictures off
// from their rows. The last return covers a value outside the enumeration.
const char* CommunityStore::sizeName(Size size) {
    switch (size) {
        case Size::Original:
            return "original";
        case Size::Medium:
            return "medium";
        case Size::Small:
            return "small";
    }
    return "original";
}

// For id 12, revision 2 and the medium size the name starts with "12-" and ends with
// "-2-medium.png". Because the revision is in it, the new files can lie beside the old ones while
// a picture is replaced.
std::filesystem::path CommunityStore::fileOf(std::int64_t id, Picture picture, int revision,
                                             Size size) const {
    return dataDir_ / "pictures" /
           (std::to_string(id) + "-" + pictureName(picture) + "-" + std::to_string(revision) + "-" +
            sizeName(size) + ".png");
}

// Files that aren't there are passed over, so this also serves for a half-written set and for
// revision 0, which has no files.
void CommunityStore::removeFiles(std::int64_t id, Picture picture, int revision) {
    std::error_code ignored;
    for (const Size size : {Size::Original, Size::Medium, Size::Small})
        std::filesystem::remove(fileOf(id, picture, revision, size), ignored);
}

// Writes the three new files, then points the row at them, then removes the old ones. With
// revision 1 stored, the files of revision 2 are complete before the row says 2, so a failure on
// the way leaves the row naming the old set, which is still there.
bool CommunityStore::storePicture(std::int64_t id, Picture picture, const PictureScaler::Sizes& sizes) {
    std::lock_guard lock(mutex_);
    const char* column = picture == Picture::Paint ? "paint_revision" : "mixed_revision";
    int revision = -1;
    db_.run(std::string("SELECT ") + column + " FROM bombings WHERE id = ?", {id},
            [&](const SqliteDatabase::Row& row) { revision = static_cast<int>(row.integer(0)); });
    // -1 remains when no row was found, as stored revisions start at 0. Nothing has been written
    // at this point.
    if (revision < 0) return false;
    const int next = revision + 1;
    if (!writeFile(fileOf(id, picture, next, Size::Original), sizes.original) ||
        !writeFile(fileOf(id, picture, next, Size::Medium), sizes.medium) ||
        !writeFile(fileOf(id, picture, next, Size::Small), sizes.small) ||
        !db_.run(std::string("UPDATE bombings SET ") + column + " = ? WHERE id = ?",
                 {std::int64_t{next}, id})) {
        // Takes back whatever part of the new set was written; the row still holds the old
        // revision.
        removeFiles(id, picture, next);
        return false;
    }
    if (revision > 0) removeFiles(id, picture, revision);
    return true;
}

// The revisions are read before the row goes, since the file names can't be built without them. An
// unknown id gives false and touches no files.
bool CommunityStore::deleteBombing(std::int64_t id) {
    std::lock_guard lock(mutex_);
    int paint = 0, mixed = 0;
    db_.run("SELECT paint_revision, mixed_revision FROM bombings WHERE id = ?", {id},
            [&](const SqliteDatabase::Row& row) {
                paint = static_cast<int>(row.integer(0));
                mixed = static_cast<int>(row.integer(1));
            });
    if (!db_.run("DELETE FROM bombings WHERE id = ?", {id}) || db_.changes() == 0) return false;
    removeFiles(id, Picture::Paint, paint);
    removeFiles(id, Picture::Mixed, mixed);
    return true;
}

// Newest first, with the higher id first when two share a time, so the order is the same on each
// call. The condition must be fixed text, with its values in params.
std::vector<CommunityStore::Bombing> CommunityStore::queryBombings(
    const std::string& where, std::initializer_list<SqliteDatabase::Value> params) {
    std::vector<Bombing> found;
    db_.run(kBombingColumns + where + " ORDER BY b.created_at DESC, b.id DESC", params,
            [&](const SqliteDatabase::Row& row) {
                Bombing b;
                b.id = row.integer(0);
                b.userId = row.integer(1);
                b.username = row.text(2);
                // Filled by position: spot, title, then three flags in the order app, hardcore,
                // published. The flags share a type, so swapping two would compile and go
                // unnoticed.
                b.details = {row.text(3), row.text(4), row.integer(5) != 0, row.integer(6) != 0,
                             row.integer(7) != 0};
                b.createdAtMs = row.integer(8);
                b.paintRevision = static_cast<int>(row.integer(9));
                b.mixedRevision = static_cast<int>(row.integer(10));
                b.numberOfRates = static_cast<int>(row.integer(11));
                found.push_back(std::move(b));
            });
    return found;
}

std::optional<CommunityStore::Bombing> CommunityStore::bombing(std::int64_t id) {
    std::lock_guard lock(mutex_);
    auto found = queryBombings("WHERE b.id = ?", {id});
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

// The writer's own view: unpublished bombings and those still lacking a picture are included,
// unlike in galleryBombings.
std::vector<CommunityStore::Bombing> CommunityStore::bombingsOf(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    return queryBombings("WHERE b.user_id = ?", {userId});
}

std::vector<CommunityStore::Bombing> CommunityStore::galleryBombings() {
    std::lock_guard lock(mutex_);
    return queryBombings("WHERE b.published = 1 AND b.paint_revision > 0 AND b.mixed_revision > 0", {});
}

// A second rating by the same user meets the table's key and is ignored; the statement then
// succeeds with 0 changes. False can therefore mean already rated as well as a database error.
bool CommunityStore::rate(std::int64_t bombingId, std::int64_t userId) {
    std::lock_guard lock(mutex_);
    return db_.run("INSERT OR IGNORE INTO ratings (bombing_id, user_id) VALUES (?, ?)",
                   {bombingId, userId}) &&
           db_.changes() > 0;
}

bool CommunityStore::hasRated(std::int64_t bombingId, std::int64_t userId) {
    std::lock_guard lock(mutex_);
    bool found = false;
    db_.run("SELECT 1 FROM ratings WHERE bombing_id = ? AND user_id = ?", {bombingId, userId},
            [&](const SqliteDatabase::Row&) { found = true; });
    return found;
}

// Gives a path only for the revision now in the row, so addresses of replaced pictures stop
// working. An unknown id and a bombing without this picture both leave current at 0, which is
// refused even when revision 0 is asked for. The lock ends on return, so a replacement may remove
// the file before the caller opens it.
std::optional<std::filesystem::path> CommunityStore::pictureFile(std::int64_t id, Picture picture, Size size,
                                                                 int revision) {
    std::lock_guard lock(mutex_);
    const char* column = picture == Picture::Paint ? "paint_revision" : "mixed_revision";
    int current = 0;
    db_.run(std::string("SELECT ") + column + " FROM bombings WHERE id = ?", {id},
            [&](const SqliteDatabase::Row& row) { current = static_cast<int>(row.integer(0)); });
    if (current == 0 || current != revision) return std::nullopt;
    return fileOf(id, picture, revision, size);
}

}  // namespace testserver
