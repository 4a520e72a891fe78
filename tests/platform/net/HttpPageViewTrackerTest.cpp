/*
 * Checks that a page view becomes a GET request carrying the account and the path, and that one
 * which can't be sent or delivered ends in the log without disturbing the next. A local test
 * server records the requests, and the HTTP client is turned until the expected request or log
 * entry appears.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/net/HttpPageViewTracker.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/HttpTestClient.h"

using platform::HttpPageViewTracker;
using platform::Level;
using server::ServerEndpoint;
using testsupport::ServerFault;

namespace {

struct HttpPageViewTrackerTest : ::testing::Test {
    // A failed assertion here keeps the test body from running without a server.
    void SetUp() override { ASSERT_TRUE(server.start()); }

    testsupport::CommunityTestServer server;
    testsupport::TestRuntime t;
    testsupport::HttpTestClient http{t};
};

}  // namespace

TEST_F(HttpPageViewTrackerTest, EachPageViewIsAGetWithTheAccountAndThePath) {
    HttpPageViewTracker tracker(http.shared(), server.url("/collect?v=1"));
    // Despite the call's name this arranges a good answer, an empty 204, for the first page view.
    // It serves one request, so the second page view goes without it and fails.
    server.failNext(ServerEndpoint::Unknown, ServerFault::answer(204, ""));
    tracker.trackPageview("W-1", "/startSpot/wall berlin&7");
    ASSERT_TRUE(http.turnUntil([&] { return server.requests().size() == 1; }));
    const auto request = server.requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/collect");
    EXPECT_EQ(request.queryField("v"), "1") << "the address's own query stays";
    EXPECT_EQ(request.queryField("account"), "W-1");
    // The space and the & come back intact, so they must travel escaped; a bare & would end the
    // field at "berlin".
    EXPECT_EQ(request.queryField("page"), "/startSpot/wall berlin&7");

    // Fire and forget: a failure is only logged, and the next page view goes out as before.
    tracker.trackPageview("W-1", "/mainMenu");
    ASSERT_TRUE(
        http.turnUntil([&] { return t.log().contains("page view /mainMenu not delivered", Level::Warn); }));
    EXPECT_FALSE(t.log().contains("page view /startSpot", Level::Warn));
    tracker.trackPageview("W-1", "/paint");
    // Three, because the page view logged as undelivered had reached the server too.
    ASSERT_TRUE(http.turnUntil([&] { return server.requests().size() == 3; }));
    EXPECT_EQ(server.requests().back().queryField("page"), "/paint");
}

TEST_F(HttpPageViewTrackerTest, WithoutAnAddressOrAnAccountPageViewsAreOnlyLogged) {
    const struct {
        const char* name;
        std::string address, account;
    } cases[] = {
        {"no address", "", "W-1"},
        {"not a web address", "file:///tmp/collect", "W-1"},
        {"no account id", server.url("/collect"), ""},
    };
    // The last case has a usable address, so it is the missing account alone that holds the page
    // view back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the entry of the case before could satisfy the checks of this one.
        t.log().clear();
        HttpPageViewTracker tracker(http.shared(), c.address);
        tracker.trackPageview(c.account, "/start");
        EXPECT_TRUE(t.log().contains("page view /start (not sent", Level::Info));
        // rfind with position 0 tests for a prefix: the file: address must log the error, while an
        // empty address or account must not.
        EXPECT_EQ(t.log().contains("not an http or https address", Level::Error),
                  c.address.rfind("file:", 0) == 0);
    }
    EXPECT_TRUE(server.requests().empty());
}
