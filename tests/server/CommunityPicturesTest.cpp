/*
 * Checks how the community server names, serves, replaces and cleans up the pictures of bombings,
 * both through its HTTP addresses and by looking into its pictures folder. The fixture tests start
 * a server with one logged-in user and go through upload and status. The data folder tests instead
 * prepare a folder on disk, close everything that holds it, and then start a server on it to see
 * what the start keeps or removes. File counts follow from one rule: a picture is stored in three
 * sizes, so a bombing with paint and mixed has six files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "server/ServerSecrets.h"
#include "server/SqliteDatabase.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/UploadRequest.h"

using nlohmann::json;
using platform::HttpRequest;
using testsupport::CommunityTestServer;

namespace {

// Turns the address of an original into that of another size: "/pictures/5/original/paint-2.png"
// with "small" becomes "/pictures/5/small/paint-2.png". The 8 is the length of "original". The
// address must contain that word, or replace throws std::out_of_range; asking for "original"
// leaves it unchanged.
std::string withSize(std::string address, const std::string& size) {
    return address.replace(address.find("original"), 8, size);
}

// Bare file names, sorted because a directory iterator gives no fixed order and one test compares
// two listings for equality. A folder that does not exist makes the iterator throw.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test its own running server and a token for anna. If the start fails, the fatal
// assertion in SetUp keeps the test's body from running.
class CommunityPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        server.addUser("anna", "secret1");
        anna = server.tokenFor("anna");
    }

    // Posts a picture as anna to either upload address. For bombings.json the id "0" creates a
    // bombing and an existing id replaces its paint; bombingUploadMixed.json adds the mixed
    // picture to the given id. A refused upload is reported but does not stop the test, and a body
    // that is not JSON comes back as a discarded value instead of throwing.
    json upload(const std::string& path, const std::string& id, bool hidden, const std::string& png) {
        const auto result = http.fetch(testsupport::UploadRequest::make(
            server.url(path),
            {{"auth_token", anna}, {"spotId", "7"}, {"id", id}, {"hideInGallery", hidden ? "true" : "false"}},
            "bombing_1.png", png));
        EXPECT_TRUE(result.ok()) << result.status << " " << result.body;
        return json::parse(result.body, nullptr, false);
    }
    int status(const std::string& address) {
        return http.fetch(HttpRequest::get(server.url(address))).status;
    }

    CommunityTestServer server;
    // Must stay declared before http, which is built from it: members are initialised in the order
    // of their declaration.
    testsupport::TestRuntime t;
    testsupport::HttpTestClient http{t};
    std::string anna;
};

// A hidden bombing is its writer's alone: its pictures are served only at the addresses its writer's
// answers carry, which end in a key no one can guess; published, it is at the plain addresses.
TEST_F(CommunityPicturesTest, AHiddenBombingsPicturesAreFoundOnlyByTheAddressesItsWriterIsGiven) {
    const json hidden =
        upload("/api/v2/bombings.json", "0", true, CommunityTestServer::solidPng(400, 200, 0x00FF00FF));
    const std::string id = std::to_string(hidden.value("id", 0));
    // The mixed picture is sent with hideInGallery "false", yet the bombing has to stay hidden:
    // the checks below still expect a key in the mixed address and an empty public list.
    upload("/api/v2/bombingUploadMixed.json", id, false, CommunityTestServer::solidPng(400, 240, 0x0000FFFF));
    const json mine = json::parse(
        http.fetch(HttpRequest::get(server.url("/api/v2/mybombings.json"), {{"auth_token", anna}})).body);
    ASSERT_EQ(mine.size(), 1u);
    for (const char* field : {"image", "image_mixed"}) {
        SCOPED_TRACE(field);
        const std::string address = mine[0][field];
        const std::string picture = field == std::string("image") ? "paint" : "mixed";
        // The expected form is bombing id, size, then kind, revision 1 and a key, as in
        // "/pictures/<id>/original/paint-1-<key>.png".
        ASSERT_NE(address.find("/pictures/" + id + "/original/" + picture + "-1-"), std::string::npos)
            << address;
        for (const char* size : {"original", "medium", "small"}) {
            SCOPED_TRACE(size);
            // Each size is tried three ways: with the right key, without a key, and with a freshly
            // made key that belongs to no picture. The last two must both give 404, so knowing the
            // id and revision is not enough, for the smaller sizes either.
            EXPECT_EQ(status(withSize(address, size)), 200);
            EXPECT_EQ(status(withSize("/pictures/" + id + "/original/" + picture + "-1.png", size)), 404);
            EXPECT_EQ(status(withSize("/pictures/" + id + "/original/" + picture + "-1-" +
                                          server::ServerSecrets::newKey() + ".png",
                                      size)),
                      404);
        }
    }
    // Asked without a token, the public list must not count the hidden bombing.
    EXPECT_EQ(
        json::parse(
            http.fetch(HttpRequest::get(server.url("/api/v2/bombings.json?type=latest"))).body)["count"],
        0);

    // Uploading to the same id without hiding publishes the bombing. The new paint takes revision
    // 2, and its address carries no key.
    const json published =
        upload("/api/v2/bombings.json", id, false, CommunityTestServer::solidPng(40, 20, 0xFF0000FF));
    EXPECT_EQ(published["image"], "/pictures/" + id + "/original/paint-2.png");
    EXPECT_EQ(status("/pictures/" + id + "/small/paint-2.png"), 200);
    // The keyed address of revision 1 must stop working once that paint has been replaced.
    EXPECT_EQ(status(mine[0]["image"]), 404);
}

// Each stored picture is three files and nothing else: a replaced or deleted picture leaves none.
TEST_F(CommunityPicturesTest, ThePictureFolderHoldsTheCurrentPicturesOnly) {
    const auto folder = server.store().picturesFolder();
    const json created =
        upload("/api/v2/bombings.json", "0", false, CommunityTestServer::solidPng(400, 200, 0x00FF00FF));
    const std::string id = std::to_string(created.value("id", 0));
    EXPECT_EQ(filesIn(folder).size(), 3u);
    upload("/api/v2/bombingUploadMixed.json", id, false, CommunityTestServer::solidPng(400, 240, 0x0000FFFF));
    upload("/api/v2/bombings.json", id, false, CommunityTestServer::solidPng(40, 20, 0xFF0000FF));
    // The paint gave 3 files, the mixed picture 3 more, and the second paint replaced the first: 3
    // + 3 - 3 + 3 = 6. Were the old paint left behind, there would be 9.
    EXPECT_EQ(filesIn(folder).size(), 6u);
    ASSERT_TRUE(http.fetch(HttpRequest::postForm(server.url("/api/v2/delete/" + id + ".json"),
                                                 {{"auth_token", anna}, {"id", id}}))
                    .ok());
    EXPECT_TRUE(filesIn(folder).empty());
}

// What a crash leaves in the data folder is gone at the next start: half-written files, pictures no
// row names, and rows of an earlier version that never got their picture.
TEST(CommunityDataFolder, AStartRemovesWhatACrashLeftBehind) {
    testsupport::TestRuntime t;
    CommunityTestServer::Options options;
    options.dataDir = t.tempDir() / "community";
    std::int64_t kept = 0;
    std::vector<std::string> files;
    {
        // This server lives only inside the block, so it has let go of the folder before the test
        // plants leftovers there. The listing taken at its end is what the next start must
        // restore.
        CommunityTestServer server(options);
        ASSERT_TRUE(server.start());
        server.addUser("anna", "secret1");
        kept = server.addBombing({.owner = "anna"});
        files = filesIn(server.store().picturesFolder());
    }
    const auto pictures = options.dataDir / "pictures";
    testsupport::writeFile(pictures / "0123456789abcdef0123456789abcdef-original.png.part", "half");
    // The name has a key and a size like that of a stored picture, but no row in the database
    // refers to the key, so only a comparison with the rows can tell that it is an orphan.
    testsupport::writeFile(pictures / (server::ServerSecrets::newKey() + "-medium.png"), "orphan");
    {
        server::SqliteDatabase db;
        ASSERT_TRUE(db.open(options.dataDir / "community.sqlite", nullptr));
        // Both revisions are 0, which marks a bombing that never got a picture. The database is
        // closed at the end of the block, before the server opens it again.
        ASSERT_TRUE(db.run(
            "INSERT INTO bombings (user_id, spot_id, title, is_app, is_hardcore, published, created_at,"
            " paint_revision, mixed_revision, paint_key, mixed_key) VALUES (1, '1', '', 0, 0, 1, 0, 0, 0, "
            "'', '')"));
    }
    CommunityTestServer server(options);
    ASSERT_TRUE(server.start());
    // Equality works both ways: the two planted files are gone, and none of the kept bombing's own
    // files went with them.
    EXPECT_EQ(filesIn(pictures), files);
    const auto anna = server.store().user("anna");
    ASSERT_TRUE(anna);
    const auto left = server.store().bombingsOf(anna->id);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, kept);
}

// A data folder of the first version (tokens without expiry, picture files named by bombing and
// revision) keeps its logins and its pictures.
TEST(CommunityDataFolder, AnEarlierDataFolderKeepsItsTokensAndPictures) {
    testsupport::TestRuntime t;
    const auto data = t.tempDir() / "community";
    // Only the digest of the token is written to the database; the token itself is what the client
    // sends later.
    const std::string token = server::ServerSecrets::newToken();
    // The two pictures differ in size and colour, so serving one in place of the other would fail
    // the comparison of bytes.
    const std::string paint = CommunityTestServer::solidPng(20, 10, 0x112233FF),
                      mixed = CommunityTestServer::solidPng(20, 12, 0x445566FF);
    {
        // This also creates the data folder itself, which has to exist before the database file
        // can be opened in it.
        std::filesystem::create_directories(data / "pictures");
        server::SqliteDatabase db;
        ASSERT_TRUE(db.open(data / "community.sqlite", nullptr));
        ASSERT_TRUE(db.run(
            "CREATE TABLE users (id INTEGER PRIMARY KEY, username TEXT NOT NULL UNIQUE COLLATE NOCASE,"
            " email TEXT NOT NULL UNIQUE COLLATE NOCASE, salt TEXT NOT NULL, password_hash TEXT NOT NULL,"
            " iterations INTEGER NOT NULL, confirmed INTEGER NOT NULL)"));
        // There is no column for an expiry here, and the bombings table below has none for picture
        // keys. The start has to cope with both.
        ASSERT_TRUE(
            db.run("CREATE TABLE tokens (digest TEXT PRIMARY KEY,"
                   " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE)"));
        ASSERT_TRUE(db.run(
            "CREATE TABLE bombings (id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " user_id INTEGER NOT NULL REFERENCES users(id), spot_id TEXT NOT NULL, title TEXT NOT NULL,"
            " is_app INTEGER NOT NULL, is_hardcore INTEGER NOT NULL, published INTEGER NOT NULL,"
            " created_at INTEGER NOT NULL, paint_revision INTEGER NOT NULL, mixed_revision INTEGER NOT "
            "NULL)"));
        ASSERT_TRUE(db.run("INSERT INTO users VALUES (1, 'anna', 'anna@example.org', 's', 'h', 1000, 1)"));
        ASSERT_TRUE(db.run("INSERT INTO tokens VALUES (?, 1)", {server::ServerSecrets::digest(token)}));
        // The values go by column order: bombing 5 of user 1, with paint revision 2 and mixed
        // revision 1 at the end. The file names below repeat these numbers, as in
        // "5-paint-2-small.png"; if they disagreed, the files would belong to no row.
        ASSERT_TRUE(db.run("INSERT INTO bombings VALUES (5, 1, '1', '', 0, 0, 1, 0, 2, 1)"));
        for (const char* size : {"original", "medium", "small"}) {
            testsupport::writeFile(data / "pictures" / ("5-paint-2-" + std::string(size) + ".png"), paint);
            testsupport::writeFile(data / "pictures" / ("5-mixed-1-" + std::string(size) + ".png"), mixed);
        }
    }
    CommunityTestServer::Options options;
    options.dataDir = data;
    CommunityTestServer server(options);
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    testsupport::HttpTestClient http{t};
    // An accepted token shows that logins made before the upgrade go on working, although their
    // rows never had an expiry.
    EXPECT_TRUE(
        http.fetch(HttpRequest::get(server.url("/api/v2/mybombings.json"), {{"auth_token", token}})).ok());
    for (const char* size : {"original", "small"}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(
            http.fetch(HttpRequest::get(server.url("/pictures/5/" + std::string(size) + "/paint-2.png")))
                .body,
            paint);
        EXPECT_EQ(
            http.fetch(HttpRequest::get(server.url("/pictures/5/" + std::string(size) + "/mixed-1.png")))
                .body,
            mixed);
    }
    // Two pictures in three sizes make 6 files: the start neither dropped the old ones as orphans
    // nor left a second copy beside them.
    EXPECT_EQ(filesIn(data / "pictures").size(), 6u);
}

}  // namespace
