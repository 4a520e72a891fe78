/*
 * Runs login, token use and logout over HTTP, and judges a token by one sign: whether the
 * mybombings request answers 200 or 401. One test lets a token outlast a shortened lifetime; the
 * other ends one of two tokens and checks that the second still works.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "tests/support/CommunityTestServer.h"
#include "tests/support/HttpTestClient.h"

using nlohmann::json;
using platform::HttpRequest;
using testsupport::CommunityTestServer;

namespace {

int myBombingsStatus(testsupport::HttpTestClient& http, const CommunityTestServer& server,
                     const std::string& token) {
    return http.fetch(HttpRequest::get(server.url("/api/v2/mybombings.json"), {{"auth_token", token}}))
        .status;
}

TEST(CommunityTokens, ATokenLetsItsWriterInForItsLifetimeOnly) {
    testsupport::TestRuntime t;
    CommunityTestServer::Options options;
    options.tokenLifetime = std::chrono::milliseconds(1500);
    CommunityTestServer server(options);
    ASSERT_TRUE(server.start());
    testsupport::HttpTestClient http{t};
    server.addUser("anna", "secret1");
    // Read before the login, so the 1600 ms count from here: the 1500 ms lifetime plus 100 ms that
    // must cover the time until the token is issued.
    const auto issued = std::chrono::steady_clock::now();
    const auto login = http.fetch(HttpRequest::postForm(
        server.url("/login.json"), {{"user[username]", "anna"}, {"user[password]", "secret1"}}));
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
    // The flag picks how the token travels: in the posted form, or in the URL with an empty body.
    const std::pair<const char*, bool> ways[] = {{"form field", true}, {"query", false}};
    for (const auto& [way, inForm] : ways) {
        SCOPED_TRACE(way);
        testsupport::TestRuntime t;
        CommunityTestServer server;
        ASSERT_TRUE(server.start());
        testsupport::HttpTestClient http{t};
        server.addUser("anna", "secret1");
        // Both tokens belong to one user and are valid side by side, so the 401 and the 200 below
        // tell ending one token from ending all of the user's tokens.
        const std::string ended = server.tokenFor("anna"), kept = server.tokenFor("anna");
        const auto logout =
            inForm ? http.fetch(HttpRequest::postForm(server.url("/logout.json"), {{"auth_token", ended}}))
                   : http.fetch(HttpRequest::postEmpty(server.url("/logout.json?auth_token=" + ended)));
        EXPECT_EQ(logout.status, 200);
        EXPECT_EQ(myBombingsStatus(http, server, ended), 401);
        EXPECT_EQ(myBombingsStatus(http, server, kept), 200);
    }
}

}  // namespace
