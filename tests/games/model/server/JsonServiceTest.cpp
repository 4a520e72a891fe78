/*
 * Sends requests through a JsonService to a local test server and checks how each answer becomes a
 * SUCCESS or ERROR event. The fixture stores the type and the optional data of an event in one
 * list, so a count covers both outcomes. Sending returns before the answer is there, so the tests
 * turn the loop until the events or requests they need have arrived.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "games/model/server/JsonService.h"
#include "games/model/server/JsonServiceEvent.h"
#include "platform/net/HttpClient.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/TestRuntime.h"

using games::JsonService;
using games::JsonServiceEvent;
using server::ServerEndpoint;

namespace {

struct JsonServiceTest : ::testing::Test {
    testsupport::TestRuntime t;
    testsupport::CommunityTestServer server;
    testsupport::HttpTestClient http{t};
    std::shared_ptr<JsonService> service = std::make_shared<JsonService>();
    std::vector<std::pair<std::string, std::optional<nlohmann::json>>> events;

    void SetUp() override {
        ASSERT_TRUE(server.start());
        t.runtime().provide<platform::HttpClient>(http.shared());
        for (const char* type : {JsonServiceEvent::SUCCESS, JsonServiceEvent::ERROR})
            service->addEventListener<JsonServiceEvent>(
                type, [this](JsonServiceEvent& e) { events.emplace_back(e.type(), e.data); });
    }
    bool waitForEvents(std::size_t count) {
        return http.turnUntil([&] { return events.size() >= count; });
    }
};

}  // namespace

TEST_F(JsonServiceTest, AGetCarriesItsFieldsInTheQueryAndSeveralRequestsAreEachAnswered) {
    server.addUser("anna", "password1");
    const std::string token = server.tokenFor("anna");
    service->send(server.url("/api/v2/mybombings.json"), JsonService::Fields{{"auth_token", token}}, "GET");
    // "null" is sent as plain text and belongs to no user, so this request is the one refused.
    service->send(server.url("/api/v2/mybombings.json"), JsonService::Fields{{"auth_token", "null"}}, "GET");
    ASSERT_TRUE(waitForEvents(2));
    const auto requests = server.requests(ServerEndpoint::MyBombings);
    ASSERT_EQ(requests.size(), 2u);
    // The two go out at once, so the server may take either first.
    std::multiset<std::string> tokens;
    // Compared as a multiset, so the order of arrival does not matter but a token sent twice would
    // show.
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "GET");
        tokens.insert(request.queryField("auth_token"));
    }
    EXPECT_EQ(tokens, (std::multiset<std::string>{token, "null"}));
    // One was answered with the list, the other refused (401).
    int successes = 0, errors = 0;
    for (const auto& [type, data] : events) {
        if (type == JsonServiceEvent::SUCCESS) {
            ++successes;
            // Stops the test here, as the next line dereferences the optional.
            ASSERT_TRUE(data.has_value());
            EXPECT_TRUE(data->is_array());
        } else {
            ++errors;
            EXPECT_FALSE(data.has_value());
        }
    }
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(errors, 1);
}

TEST_F(JsonServiceTest, AnAnswerThatIsNoJsonSucceedsWithoutDataAndARefusedAddressFails) {
    // An unreadable body is no error for the service: the request itself succeeded, so the event
    // is SUCCESS with empty data.
    server.failNext(ServerEndpoint::Logout, testsupport::ServerFault::notJson());
    service->send(server.url("/logout.json"));
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events[0].first, JsonServiceEvent::SUCCESS);
    EXPECT_FALSE(events[0].second.has_value());
    EXPECT_EQ(server.requests().at(0).body, "") << "a POST without fields has an empty body";

    service->send("file:///etc/passwd");
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(events[1].first, JsonServiceEvent::ERROR);
    // Still the one request from above, so the file address failed without reaching the server.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(JsonServiceTest, NoAnswerArrivesOnceTheServiceIsGone) {
    server.failNext(ServerEndpoint::Logout, testsupport::ServerFault::held());
    service->send(server.url("/logout.json"));
    // The service may only go once its request has reached the server; otherwise the test would
    // cover a request that was never sent.
    ASSERT_TRUE(http.turnUntil([&] { return server.requests().size() == 1; }));
    // Shows that the pending request does not own the service: if it did, the pointer would not
    // expire on reset().
    std::weak_ptr<JsonService> weak = service;
    service.reset();
    EXPECT_TRUE(weak.expired());
    server.releaseHeld();
    server.stop();
    // Gives a late answer its chance to be delivered. Without this turn the empty list would prove
    // little.
    t.loop().turn();
    EXPECT_TRUE(events.empty());
}
