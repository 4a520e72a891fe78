/*
 * Runs a community server within the test and checks when it accepts an auth token: during its
 * lifetime, after a logout, and from a data folder with the older table layout. The tests share
 * one probe, a request for the writer's own bombings, which answers 200 for an accepted token and
 * 401 for a refused one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "tests/server/CommunityServer.h"
#include "tests/server/ServerSecrets.h"
#include "tests/server/SqliteDatabase.h"
#include "tests/support/HttpTestClient.h"

using nlohmann::json;
using platform::HttpRequest;
using testserver::CommunityServer;

namespace {

// The token travels in the query and no login comes before the request on the client's behalf, so
// the status speaks for the token given.
int myBombingsStatus(testsupport::HttpTestClient& http, const CommunityServer& server,
                     const std::string& token) {
    return http.fetch(HttpRequest::get(server.url("/api/v2/mybombings.json"), {{"auth_token", token}}))
        .status;
}

TEST(CommunityTokens, ATokenLetsItsWriterInForItsLifetimeOnly) {
    testsupport::TestRuntime t;
    CommunityServer::Options options;
    options.tokenLifetime = std::chrono::milliseconds(1500);
    CommunityServer server(options);
    ASSERT_TRUE(server.start());
    testsupport::HttpTestClient http{t};
    server.addUser("anna", "secret1");
    // Read before the login, so the token is created slightly later than this. The wait to 1600 ms
    // leaves 100 ms beyond the lifetime of 1500 ms for that gap.
    const auto issued = std::chrono::steady_clock::now();
    const auto login = http.fetch(HttpRequest::postForm(
        server.url("/login.json"), {{"user[username]", "anna"}, {"user[password]", "secret1"}}));
    // An answer without a token gives an empty string, so the next check fails and prints the
    // body.
    const std::string token = json::parse(login.body).value("token", "");
    ASSERT_FALSE(token.empty()) << login.body;
    EXPECT_EQ(myBombingsStatus(http, server, token), 200);
    std::this_thread::sleep_until(issued + std::chrono::milliseconds(1600));
    EXPECT_EQ(myBombingsStatus(http, server, token), 401);
    // The expired token is forgotten with its session when the next one is issued.
    EXPECT_EQ(myBombingsStatus(http, server, server.tokenFor("anna")), 200);
}

// The game's logout carries only its session cookie; any other client may name the token to end.
TEST(CommunityTokens, ALogoutEndsTheTokenItNamesAndNoOther) {
    // The token to end may come in the form body or in the query; each way gets its own server and
    // user.
    const std::pair<const char*, bool> ways[] = {{"form field", true}, {"query", false}};
    for (const auto& [way, inForm] : ways) {
        SCOPED_TRACE(way);
        testsupport::TestRuntime t;
        CommunityServer server;
        ASSERT_TRUE(server.start());
        testsupport::HttpTestClient http{t};
        server.addUser("anna", "secret1");
        // Two tokens of one user: a logout that ended everything of that user would also refuse
        // the second one.
        const std::string ended = server.tokenFor("anna"), kept = server.tokenFor("anna");
        const auto logout =
            inForm ? http.fetch(HttpRequest::postForm(server.url("/logout.json"), {{"auth_token", ended}}))
                   : http.fetch(HttpRequest::postEmpty(server.url("/logout.json?auth_token=" + ended)));
        EXPECT_EQ(logout.status, 200);
        EXPECT_EQ(myBombingsStatus(http, server, ended), 401);
        EXPECT_EQ(myBombingsStatus(http, server, kept), 200);
    }
}

// A data folder of the version before expiry keeps its tokens, which expire from now on.
TEST(CommunityTokens, TokensOfAnEarlierDataFolderKeepWorking) {
    testsupport::TestRuntime t;
    const auto data = t.tempDir() / "community";
    std::filesystem::create_directories(data);
    // The plain token stays with the test for the request at the end; the table gets only its
    // digest.
    const std::string token = testserver::ServerSecrets::newToken();
    {
        // The inner block destroys this handle before the server starts on the same folder.
        testserver::SqliteDatabase db;
        ASSERT_TRUE(db.open(data / "community.sqlite", nullptr));
        ASSERT_TRUE(db.run(
            "CREATE TABLE users (id INTEGER PRIMARY KEY, username TEXT NOT NULL UNIQUE COLLATE NOCASE,"
            " email TEXT NOT NULL UNIQUE COLLATE NOCASE, salt TEXT NOT NULL, password_hash TEXT NOT NULL,"
            " iterations INTEGER NOT NULL, confirmed INTEGER NOT NULL)"));
        // This layout has no column for an expiry, so the server has to cope with rows that carry
        // none.
        ASSERT_TRUE(
            db.run("CREATE TABLE tokens (digest TEXT PRIMARY KEY,"
                   " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE)"));
        ASSERT_TRUE(db.run("INSERT INTO users VALUES (1, 'anna', 'anna@example.org', 's', 'h', 1000, 1)"));
        ASSERT_TRUE(db.run("INSERT INTO tokens VALUES (?, 1)", {testserver::ServerSecrets::digest(token)}));
    }
    CommunityServer::Options options;
    options.dataDir = data;
    CommunityServer server(options);
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    testsupport::HttpTestClient http{t};
    // A 200 shows both that the server took over the old tables and that it accepts a token stored
    // in them.
    EXPECT_EQ(myBombingsStatus(http, server, token), 200);
}

}  // namespace
