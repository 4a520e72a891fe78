#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/PictureFolder.h"
#include "server/PictureScaler.h"
#include "server/ServerSecrets.h"
#include "server/SqliteDatabase.h"

namespace server {

// The community's data: users with salted password hashes, tokens and sessions (kept as digests),
// bombings with their owner, publication and ratings, in SQLite in the data folder, and the pictures
// as files in its "pictures" folder, named by the server alone. Every call is thread-safe.
class CommunityStore {
public:
    enum class Picture { Paint, Mixed };
    enum class Size { Original, Medium, Small };
    enum class LoginCheck { Accepted, Refused, Unconfirmed };
    // Field name to its messages, as the registration answer lists them.
    using FieldErrors = std::map<std::string, std::vector<std::string>>;

    struct User {
        std::int64_t id = 0;
        std::string username;
        std::string email;
        bool confirmed = false;
    };
    struct Registration {
        std::string username;
        std::string email;
        std::string password;
        std::string passwordConfirmation;
    };
    struct Details {
        std::string spotId;
        std::string title;
        bool isApp = false;
        bool isHardcore = false;
        bool published = false;
    };
    struct Bombing {
        std::int64_t id = 0;
        std::int64_t userId = 0;
        std::string username;
        Details details;
        std::int64_t createdAtMs = 0;
        // 0 until the picture was stored; each new picture counts up, so its address changes.
        int paintRevision = 0;
        int mixedRevision = 0;
        int numberOfRates = 0;
        // The current pictures' keys (empty while there is none): their files' names, and part of a
        // hidden bombing's addresses, so that no one else can guess them.
        std::string paintKey;
        std::string mixedKey;
    };

    // The hash of a password with its salt and rounds (ServerSecrets::hashPassword). It takes tens of
    // milliseconds, so the store runs it outside its lock.
    using PasswordHash =
        std::function<std::string(const std::string& password, const std::string& salt, int iterations)>;

    static constexpr int kMaxNameLength = 40;
    static constexpr int kMinPasswordLength = 6;

    static constexpr std::chrono::milliseconds kTokenLifetime = std::chrono::hours(24 * 30);

    // New passwords are hashed with that many PBKDF2 rounds; each user's count is stored with the hash.
    // A token is good for tokenLifetime from its login.
    CommunityStore(std::filesystem::path dataDir, int passwordIterations,
                   std::chrono::milliseconds tokenLifetime = kTokenLifetime,
                   PasswordHash passwordHash = &ServerSecrets::hashPassword);
    bool open(std::string* error);

    // Creates the user unless a field is refused; the id goes to *id.
    FieldErrors registerUser(const Registration& registration, bool confirmed, std::int64_t* id = nullptr);
    bool confirm(const std::string& username);
    std::optional<User> user(const std::string& username);
    LoginCheck checkLogin(const std::string& username, const std::string& password, User* user);
    // A new token, and expired ones (with their sessions) forgotten.
    std::string issueToken(std::int64_t userId);
    // None for an empty, "null", unknown or expired token.
    std::optional<User> userForToken(const std::string& token);
    // A session (its id goes in the cookie) that remembers the token of its login.
    std::string openSession(std::int64_t userId, const std::string& token);
    // Ends the session and revokes its token.
    void closeSession(const std::string& sessionId);
    // Revokes the token and ends its sessions.
    void revokeToken(const std::string& token);

    // Creates the bombing with its paint layer in one step; 0 when it could not be stored.
    std::int64_t createBombing(std::int64_t userId, const Details& details, std::int64_t createdAtMs,
                               const PictureScaler::Sizes& paint);
    // Stores the three sizes under a new revision, with the details when given, in one step, and removes
    // the files of the one before. Publication is kept once given: a bombing never goes back into hiding.
    bool storePicture(std::int64_t id, Picture picture, const PictureScaler::Sizes& sizes,
                      const std::optional<Details>& details = std::nullopt);
    bool deleteBombing(std::int64_t id);
    std::optional<Bombing> bombing(std::int64_t id);
    // Newest first.
    std::vector<Bombing> bombingsOf(std::int64_t userId);
    // Published bombings that have both pictures, newest first.
    std::vector<Bombing> galleryBombings();
    // One rating per user and bombing; false when the user had rated it already.
    bool rate(std::int64_t bombingId, std::int64_t userId);
    bool hasRated(std::int64_t bombingId, std::int64_t userId);
    // The file of a stored picture, when that revision is the current one and the bombing is published
    // or the key is its picture's.
    std::optional<std::filesystem::path> pictureFile(std::int64_t id, Picture picture, Size size,
                                                     int revision, const std::string& key);

    const std::filesystem::path& picturesFolder() const { return pictures_.path(); }

    static const char* pictureName(Picture picture) { return picture == Picture::Paint ? "paint" : "mixed"; }
    static const char* sizeName(Size size);

private:
    // On the reading connection: the caller holds readMutex_.
    std::vector<Bombing> queryBombings(const std::string& where,
                                       std::initializer_list<SqliteDatabase::Value> params);
    std::optional<User> queryUser(const std::string& where,
                                  std::initializer_list<SqliteDatabase::Value> params);
    // On the writing connection: the caller holds mutex_.
    bool taken(const char* column, const std::string& value);
    bool addMissingColumn(const char* table, const char* column, const char* definition);
    // Data folders of earlier versions named picture files by bombing and revision.
    bool keyEarlierPictures();
    void removeLeftoverPictures();

    std::filesystem::path dataDir_;
    int passwordIterations_;
    std::chrono::milliseconds tokenLifetime_;
    PasswordHash passwordHash_;
    PictureFolder pictures_;
    // Every change goes through this connection, one at a time.
    std::mutex mutex_;
    SqliteDatabase db_;
    // Reads have a connection of their own: the database is in WAL mode, so they see every committed
    // change and never wait for a commit's sync.
    std::mutex readMutex_;
    SqliteDatabase reader_;
};

}  // namespace server
