/*
 * Keeps accounts, login tokens, sessions, bombings and ratings in one SQLite database, and the
 * bombings' pictures as files in a folder beside it. Changes go through db_ under mutex_; lookups
 * for viewers and logins go through a second, query-only connection, reader_, under readMutex_, so
 * the two kinds of work hold different locks. open must succeed before the other methods are used.
 * A row names its pictures by key: new files are written before the row names them, and old files
 * go after the row has changed, so an interruption leaves spare files that the next open clears
 * away. Tokens and session ids are stored as digests; the plain value exists only in what the
 * issuing method returns.
 */
#include "server/CommunityStore.h"

#include <set>

#include "server/ServerSecrets.h"

namespace server {

namespace {

// Run in order at each start; IF NOT EXISTS leaves an existing table as it is, so a new column
// must also go into kAddedColumns. NOCASE makes "Anna" and "anna" one name, both for UNIQUE and
// for the = lookups. sessions.token_digest references nothing, so the code itself deletes the
// sessions of a token that has gone. The pair key in ratings allows one rating per user and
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
    " created_at INTEGER NOT NULL, paint_revision INTEGER NOT NULL, mixed_revision INTEGER NOT NULL,"
    " paint_key TEXT NOT NULL, mixed_key TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS ratings (bombing_id INTEGER NOT NULL REFERENCES bombings(id) ON DELETE "
    "CASCADE,"
    " user_id INTEGER NOT NULL REFERENCES users(id), PRIMARY KEY (bombing_id, user_id))",
};

// Columns that data folders of earlier versions lack: {table, column, definition}.
constexpr const char* kAddedColumns[][3] = {
    {"tokens", "expires_at", "INTEGER NOT NULL DEFAULT 0"},
    {"bombings", "paint_key", "TEXT NOT NULL DEFAULT ''"},
    {"bombings", "mixed_key", "TEXT NOT NULL DEFAULT ''"},
};

// queryBombings reads these columns by position, 0 to 13, so a change here must be made there too.
// The count is a subquery, so a bombing without ratings still gives one row, with 0. The trailing
// space lets a WHERE clause be appended.
constexpr const char* kBombingColumns =
    "SELECT b.id, b.user_id, u.username, b.spot_id, b.title, b.is_app, b.is_hardcore, b.published,"
    " b.created_at, b.paint_revision, b.mixed_revision,"
    " (SELECT COUNT(*) FROM ratings r WHERE r.bombing_id = b.id), b.paint_key, b.mixed_key"
    " FROM bombings b JOIN users u ON u.id = b.user_id ";

// Counts UTF-8 characters, not bytes, by skipping continuation bytes (binary 10xxxxxx). "Zoë" is
// the four bytes 5A 6F C3 AB; AB is skipped, which gives 3. The length limits for names and
// passwords therefore treat accented letters like plain ones.
size_t characterCount(const std::string& text) {
    size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// A check of form only: exactly one @ with something on both sides, and no blanks or line breaks.
// "a@b" passes; "@b", "a@" and "a@b@c" do not.
bool looksLikeEmail(const std::string& email) {
    const auto at = email.find('@');
    return at != std::string::npos && at > 0 && at + 1 < email.size() &&
           email.find('@', at + 1) == std::string::npos &&
           email.find_first_of(" \t\r\n") == std::string::npos;
}

// Wall-clock time since the Unix epoch, because the values are stored and compared again after a
// restart, which a steady clock would not allow.
std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A column name cannot be bound as a parameter, so it is joined into the SQL text. Returning one
// of two literals keeps request text out of that place; keyColumn works the same way.
const char* revisionColumn(CommunityStore::Picture picture) {
    return picture == CommunityStore::Picture::Paint ? "paint_revision" : "mixed_revision";
}

const char* keyColumn(CommunityStore::Picture picture) {
    return picture == CommunityStore::Picture::Paint ? "paint_key" : "mixed_key";
}

}  // namespace

// pictures_ is built from the member dataDir_, not the parameter, which has been moved from by
// then; dataDir_ must therefore stay declared before pictures_. The database is not opened until
// open.
CommunityStore::CommunityStore(std::filesystem::path dataDir, int passwordIterations,
                               std::chrono::milliseconds tokenLifetime, PasswordHash passwordHash)
    : dataDir_(std::move(dataDir)),
      passwordIterations_(passwordIterations),
      tokenLifetime_(tokenLifetime),
      passwordHash_(std::move(passwordHash)),
      pictures_(dataDir_ / "pictures") {}

// SQLite's ADD COLUMN has no IF NOT EXISTS, so the table's column list is asked first. The names
// are joined into the statement and must be constants such as those in kAddedColumns.
bool CommunityStore::addMissingColumn(const char* table, const char* column, const char* definition) {
    bool found = false;
    db_.run(std::string("SELECT 1 FROM pragma_table_info('") + table + "') WHERE name = ?",
            {std::string(column)}, [&](const SqliteDatabase::Row&) { found = true; });
    return found || db_.run(std::string("ALTER TABLE ") + table + " ADD COLUMN " + column + " " + definition);
}

bool CommunityStore::open(std::string* error) {
    std::lock_guard lock(mutex_);
    if (!pictures_.create(error) || !db_.open(dataDir_ / "community.sqlite", error)) return false;
    // Once a step fails, the && chain skips the database steps after it, so lastError still
    // describes the step that failed.
    bool ok = true;
    for (const char* statement : kSchema)
        ok = ok && db_.run(statement);
    // The columns must exist before the steps below, which read and write expires_at and the two
    // key columns.
    for (const auto& [table, column, definition] : kAddedColumns)
        ok = ok && addMissingColumn(table, column, definition);
    // Tokens of a version without expiry start their lifetime now.
    ok = ok &&
         db_.run("UPDATE tokens SET expires_at = ? WHERE expires_at = 0", {nowMs() + tokenLifetime_.count()});
    // Must come before removeLeftoverPictures: a picture whose row has no key yet would count as a
    // leftover there.
    ok = ok && keyEarlierPictures();
    // Rows of earlier versions were made before their picture: one whose picture never came is dropped.
    ok = ok && db_.run("DELETE FROM bombings WHERE paint_revision = 0");
    if (!ok) {
        if (error) *error = db_.lastError();
        return false;
    }
    // Reached only when every step above has succeeded, so a failed start clears away no pictures.
    removeLeftoverPictures();
    // The reader opens last, when the tables are complete. With query_only a write through reader_
    // fails instead of slipping past mutex_. This is the one place that holds both locks; code
    // that needs both must take mutex_ first, as here.
    std::lock_guard readLock(readMutex_);
    return reader_.open(dataDir_ / "community.sqlite", error) && reader_.run("PRAGMA query_only = ON");
}

// Gives a key to pictures still filed by id and revision: bombing 12 at revision 3 is looked for
// under "12-", the picture's name, "-3-", the size and ".png". Rows that have a key are not
// selected, so later starts find nothing to do. The caller holds mutex_.
bool CommunityStore::keyEarlierPictures() {
    for (const Picture picture : {Picture::Paint, Picture::Mixed}) {
        // The rows are collected first and updated afterwards, so the table does not change while
        // the query is still walking through it.
        std::vector<std::pair<std::int64_t, std::int64_t>> unkeyed;
        db_.run(std::string("SELECT id, ") + revisionColumn(picture) + " FROM bombings WHERE " +
                    revisionColumn(picture) + " > 0 AND " + keyColumn(picture) + " = ''",
                {}, [&](const SqliteDatabase::Row& row) {
                    unkeyed.emplace_back(row.integer(0), row.integer(1));
                });
        for (const auto& [id, revision] : unkeyed) {
            const std::string key = ServerSecrets::newKey();
            // A rename that fails, for instance because one size is missing, does not stop the
            // start; the row gets its key all the same.
            std::error_code ignored;
            for (const char* size : PictureFolder::kSizes)
                std::filesystem::rename(
                    pictures_.path() / (std::to_string(id) + "-" + pictureName(picture) + "-" +
                                        std::to_string(revision) + "-" + size + ".png"),
                    pictures_.file(key, size), ignored);
            if (!db_.run(std::string("UPDATE bombings SET ") + keyColumn(picture) + " = ? WHERE id = ?",
                         {key, id}))
                return false;
        }
    }
    return true;
}

// Leftovers come from a stop between writing files and storing their row, or between changing a
// row and removing its old files. Run this only while opening: uploads write their files before
// they take mutex_, so a later run could remove pictures whose row is about to be stored.
void CommunityStore::removeLeftoverPictures() {
    std::set<std::string> keys;
    db_.run("SELECT paint_key, mixed_key FROM bombings", {}, [&](const SqliteDatabase::Row& row) {
        keys.insert(row.text(0));
        keys.insert(row.text(1));
    });
    pictures_.removeAllBut(keys);
}

// The caller holds mutex_ and passes a literal column name. It asks db_, the connection that
// inserts, and ignores case as the columns do.
bool CommunityStore::taken(const char* column, const std::string& value) {
    bool found = false;
    db_.run(std::string("SELECT 1 FROM users WHERE ") + column + " = ?", {value},
            [&](const SqliteDatabase::Row&) { found = true; });
    return found;
}

// Returns the messages by field; an empty map means the account was stored, and only then is id
// set. The checks for a field form one chain, so it gets at most its first message.
CommunityStore::FieldErrors CommunityStore::registerUser(const Registration& r, bool confirmed,
                                                         std::int64_t* id) {
    FieldErrors errors;
    {
        // The lock covers just the lookups and ends before hashing, so a slow hash does not hold
        // up other writers.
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
    if (r.password.empty())
        errors["password"].push_back("can't be blank");
    else if (characterCount(r.password) < kMinPasswordLength)
        errors["password"].push_back("is too short (minimum is 6 characters)");
    if (r.passwordConfirmation != r.password)
        errors["password_confirmation"].push_back("doesn't match Password");
    if (!errors.empty()) return errors;

    const std::string salt = ServerSecrets::newSalt();
    // The iteration count is stored with the hash, so changing the setting later leaves existing
    // accounts able to log in.
    const std::string hash = passwordHash_(r.password, salt, passwordIterations_);
    std::lock_guard lock(mutex_);
    if (!db_.run(
            "INSERT INTO users (username, email, salt, password_hash, iterations, confirmed)"
            " VALUES (?, ?, ?, ?, ?, ?)",
            {r.username, r.email, salt, hash, std::int64_t{passwordIterations_}, std::int64_t{confirmed}})) {
        // The same name or address may have been registered while the password was hashed.
        if (taken("username", r.username)) errors["username"].push_back("has already been taken");
        if (taken("email", r.email)) errors["email"].push_back("has already been taken");
        // A failure other than a duplicate must still leave a message, since the caller reads an
        // empty map as success.
        if (errors.empty()) errors["username"].push_back("could not be stored");
        return errors;
    }
    // Read under the same lock as the insert; otherwise another thread's insert could replace the
    // value.
    if (id) *id = db_.lastInsertId();
    return errors;
}

// False for an unknown name. Confirming twice gives true again, because SQLite counts matched rows
// as changed even when the value stays the same.
bool CommunityStore::confirm(const std::string& username) {
    std::lock_guard lock(mutex_);
    return db_.run("UPDATE users SET confirmed = 1 WHERE username = ?", {username}) && db_.changes() > 0;
}

// The caller holds readMutex_. The condition is joined into the SQL, so it must be fixed text with
// its values passed as params.
std::optional<CommunityStore::User> CommunityStore::queryUser(
    const std::string& where, std::initializer_list<SqliteDatabase::Value> params) {
    std::optional<User> found;
    reader_.run("SELECT id, username, email, confirmed FROM users WHERE " + where, params,
                [&](const SqliteDatabase::Row& row) {
                    found = User{row.integer(0), row.text(1), row.text(2), row.integer(3) != 0};
                });
    return found;
}

std::optional<CommunityStore::User> CommunityStore::user(const std::string& username) {
    std::lock_guard lock(readMutex_);
    return queryUser("username = ?", {username});
}

// Reads the stored hash, compares without holding a lock, then reads the account again. The user
// is filled in for Accepted and Unconfirmed, and left untouched for Refused.
CommunityStore::LoginCheck CommunityStore::checkLogin(const std::string& username,
                                                      const std::string& password, User* user) {
    std::string salt, hash;
    std::int64_t iterations = 0;
    {
        std::lock_guard lock(readMutex_);
        reader_.run("SELECT salt, password_hash, iterations FROM users WHERE username = ?", {username},
                    [&](const SqliteDatabase::Row& row) {
                        salt = row.text(0);
                        hash = row.text(1);
                        iterations = row.integer(2);
                    });
    }
    // An empty hash means that no row was found; an unknown name thus gets the same answer as a
    // wrong password. The row's own salt and iteration count are used, not the current setting.
    if (hash.empty() ||
        !ServerSecrets::sameHash(hash, passwordHash_(password, salt, static_cast<int>(iterations))))
        return LoginCheck::Refused;
    // Read afresh, so a confirmation that arrived during the hashing already counts.
    std::lock_guard lock(readMutex_);
    const auto found = queryUser("username = ?", {username});
    if (!found) return LoginCheck::Refused;
    if (user) *user = *found;
    return found->confirmed ? LoginCheck::Accepted : LoginCheck::Unconfirmed;
}

// Also clears away what has expired. With a lifetime of 500, a token issued at 1000 expires at
// 1500: from 1500 on it may be deleted here, and userForToken, which asks for expires_at > now,
// refuses it from the same moment.
std::string CommunityStore::issueToken(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    const std::int64_t now = nowMs();
    db_.run("DELETE FROM tokens WHERE expires_at <= ?", {now});
    // Runs after the expired tokens have gone, because it keeps the sessions whose token is still
    // in the table.
    db_.run("DELETE FROM sessions WHERE token_digest NOT IN (SELECT digest FROM tokens)");
    const std::string token = ServerSecrets::newToken();
    db_.run("INSERT INTO tokens (digest, user_id, expires_at) VALUES (?, ?, ?)",
            {ServerSecrets::digest(token), userId, now + tokenLifetime_.count()});
    return token;
}

// The text "null" counts as no token. Expiry is tested in the query itself, so a token that has
// run out but not yet been deleted is refused. With no match the subquery yields NULL, which
// equals no id.
std::optional<CommunityStore::User> CommunityStore::userForToken(const std::string& token) {
    if (token.empty() || token == "null") return std::nullopt;
    std::lock_guard lock(readMutex_);
    return queryUser("id = (SELECT user_id FROM tokens WHERE digest = ? AND expires_at > ?)",
                     {ServerSecrets::digest(token), nowMs()});
}

// Ties the session to the token's digest, so that closing the session can end the token and
// revoking the token can end the session.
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
    // The token goes first, because its digest is found through the session's row. In the other
    // order the subquery would find nothing and the token would stay valid.
    db_.run("DELETE FROM tokens WHERE digest = (SELECT token_digest FROM sessions WHERE digest = ?)",
            {digest});
    db_.run("DELETE FROM sessions WHERE digest = ?", {digest});
}

void CommunityStore::revokeToken(const std::string& token) {
    if (token.empty() || token == "null") return;
    std::lock_guard lock(mutex_);
    const std::string digest = ServerSecrets::digest(token);
    // Here the digest is known from the token itself, so neither delete depends on the other's
    // row.
    db_.run("DELETE FROM sessions WHERE token_digest = ?", {digest});
    db_.run("DELETE FROM tokens WHERE digest = ?", {digest});
}

// Returns the new id, or 0 on failure. The bombing starts with its paint picture at revision 1 and
// the mixed one at 0 with no key; the galleries leave it out until storePicture brings the mixed
// picture, even if it is published.
std::int64_t CommunityStore::createBombing(std::int64_t userId, const Details& d, std::int64_t createdAtMs,
                                           const PictureScaler::Sizes& paint) {
    // The files are in place before the row that names them is committed, in one statement.
    const std::string key = pictures_.write(paint);
    if (key.empty()) return 0;
    std::lock_guard lock(mutex_);
    if (!db_.run("INSERT INTO bombings (user_id, spot_id, title, is_app, is_hardcore, published, created_at,"
                 " paint_revision, mixed_revision, paint_key, mixed_key) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 0, "
                 "?, '')",
                 {userId, d.spotId, d.title, std::int64_t{d.isApp}, std::int64_t{d.isHardcore},
                  std::int64_t{d.published}, createdAtMs, key})) {
        // No row names these files, so they are removed now rather than at the next start.
        pictures_.remove(key);
        return 0;
    }
    return db_.lastInsertId();
}

const char* CommunityStore::sizeName(Size size) {
    switch (size) {
        case Size::Original:
            return "original";
        case Size::Medium:
            return "medium";
        case Size::Small:
            return "small";
    }
    // Reached only by a value outside the enum.
    return "original";
}

// Writes the new files under a fresh key, switches the row to it, then removes the files no longer
// named. The revision rises by 1 each time, so addresses with the old number stop matching in
// pictureFile. Without details, only the picture changes.
bool CommunityStore::storePicture(std::int64_t id, Picture picture, const PictureScaler::Sizes& sizes,
                                  const std::optional<Details>& details) {
    const std::string key = pictures_.write(sizes);
    if (key.empty()) return false;
    const std::string revision = revisionColumn(picture), keyName = keyColumn(picture);
    // No value means there is no such bombing; an empty string means the row exists but has not
    // had this picture before.
    std::optional<std::string> previous;
    {
        std::lock_guard lock(mutex_);
        db_.run("SELECT " + keyName + " FROM bombings WHERE id = ?", {id},
                [&](const SqliteDatabase::Row& row) { previous = row.text(0); });
        // One statement: the new picture and the details it came with are stored together or not at all.
        // Publication is kept once given: a published bombing never goes back into hiding.
        const bool stored =
            previous &&
            (details ? db_.run("UPDATE bombings SET spot_id = ?, title = ?, is_app = ?, is_hardcore = ?,"
                               " published = MAX(published, ?), " +
                                   revision + " = " + revision + " + 1, " + keyName + " = ? WHERE id = ?",
                               {details->spotId, details->title, std::int64_t{details->isApp},
                                std::int64_t{details->isHardcore}, std::int64_t{details->published}, key, id})
                     : db_.run("UPDATE bombings SET " + revision + " = " + revision + " + 1, " + keyName +
                                   " = ? WHERE id = ?",
                               {key, id})) &&
            db_.changes() > 0;
        // From here on, previous holds a value only if the row now names the new key.
        if (!stored) previous.reset();
    }
    // Removes whichever key lost: with old key A and new key B, success removes A and failure
    // removes B. A first mixed picture passes an empty key here.
    pictures_.remove(previous ? *previous : key);
    return previous.has_value();
}

// False when the id is unknown or the delete fails. Who may delete is not checked here; that is
// the caller's part.
bool CommunityStore::deleteBombing(std::int64_t id) {
    std::string paint, mixed;
    {
        std::lock_guard lock(mutex_);
        // The keys must be read before the row goes, as nothing else records which files belong to
        // it.
        db_.run("SELECT paint_key, mixed_key FROM bombings WHERE id = ?", {id},
                [&](const SqliteDatabase::Row& row) {
                    paint = row.text(0);
                    mixed = row.text(1);
                });
        if (!db_.run("DELETE FROM bombings WHERE id = ?", {id}) || db_.changes() == 0) return false;
    }
    // Once the row has gone; a crash before this leaves files that the next start removes.
    pictures_.remove(paint);
    pictures_.remove(mixed);
    return true;
}

// Newest first; the id settles ties between bombings of the same millisecond, so the order stays
// the same from call to call. The caller holds readMutex_.
std::vector<CommunityStore::Bombing> CommunityStore::queryBombings(
    const std::string& where, std::initializer_list<SqliteDatabase::Value> params) {
    std::vector<Bombing> found;
    reader_.run(kBombingColumns + where + " ORDER BY b.created_at DESC, b.id DESC", params,
                [&](const SqliteDatabase::Row& row) {
                    Bombing b;
                    b.id = row.integer(0);
                    b.userId = row.integer(1);
                    b.username = row.text(2);
                    // Filled by position, columns 3 to 7, so the order must match the fields of
                    // Details.
                    b.details = {row.text(3), row.text(4), row.integer(5) != 0, row.integer(6) != 0,
                                 row.integer(7) != 0};
                    b.createdAtMs = row.integer(8);
                    b.paintRevision = static_cast<int>(row.integer(9));
                    b.mixedRevision = static_cast<int>(row.integer(10));
                    b.numberOfRates = static_cast<int>(row.integer(11));
                    b.paintKey = row.text(12);
                    b.mixedKey = row.text(13);
                    found.push_back(std::move(b));
                });
    return found;
}

// Finds hidden and unfinished bombings too; the caller decides what a viewer may see.
std::optional<CommunityStore::Bombing> CommunityStore::bombing(std::int64_t id) {
    std::lock_guard lock(readMutex_);
    auto found = queryBombings("WHERE b.id = ?", {id});
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

// Unlike galleryBombings, this includes the user's hidden bombings and those still without a mixed
// picture.
std::vector<CommunityStore::Bombing> CommunityStore::bombingsOf(std::int64_t userId) {
    std::lock_guard lock(readMutex_);
    return queryBombings("WHERE b.user_id = ?", {userId});
}

std::vector<CommunityStore::Bombing> CommunityStore::galleryBombings() {
    std::lock_guard lock(readMutex_);
    return queryBombings("WHERE b.published = 1 AND b.paint_revision > 0 AND b.mixed_revision > 0", {});
}

// True only when a rating was added. A second one by the same user meets the primary key, is
// ignored, changes 0 rows and gives false.
bool CommunityStore::rate(std::int64_t bombingId, std::int64_t userId) {
    std::lock_guard lock(mutex_);
    return db_.run("INSERT OR IGNORE INTO ratings (bombing_id, user_id) VALUES (?, ?)",
                   {bombingId, userId}) &&
           db_.changes() > 0;
}

bool CommunityStore::hasRated(std::int64_t bombingId, std::int64_t userId) {
    std::lock_guard lock(readMutex_);
    bool found = false;
    reader_.run("SELECT 1 FROM ratings WHERE bombing_id = ? AND user_id = ?", {bombingId, userId},
                [&](const SqliteDatabase::Row&) { found = true; });
    return found;
}

// Gives a path only for the current revision: with revision 3 stored, a request for 2 finds
// nothing. The lock ends with the call, and a later storePicture or deleteBombing may remove the
// file, so the caller must cope with one that has gone.
std::optional<std::filesystem::path> CommunityStore::pictureFile(std::int64_t id, Picture picture, Size size,
                                                                 int revision, const std::string& key) {
    std::lock_guard lock(readMutex_);
    int current = 0;
    bool published = false;
    std::string stored;
    reader_.run(std::string("SELECT ") + revisionColumn(picture) + ", " + keyColumn(picture) +
                    ", published FROM bombings WHERE id = ?",
                {id}, [&](const SqliteDatabase::Row& row) {
                    current = static_cast<int>(row.integer(0));
                    stored = row.text(1);
                    published = row.integer(2) != 0;
                });
    // An unknown id leaves current at 0, as does a picture that never came. Without the test for
    // 0, a request for revision 0 would match them.
    if (current == 0 || current != revision) return std::nullopt;
    // A hidden bombing's picture is found only by the key its writer's answers carry.
    if (!published && !ServerSecrets::sameHash(key, stored)) return std::nullopt;
    // The path is built from the stored key, not from the one in the request, which is used for
    // comparison only.
    return pictures_.file(stored, sizeName(size));
}

}  // namespace server
