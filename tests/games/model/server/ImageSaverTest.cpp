/*
 * Saves pictures through an ImageSaver to a local test server and checks both the requests that
 * arrive there and the events that come back. The fixture gives the saver a parameter map and
 * keeps a pointer to it, so a test can seed fields before a save and read what the save left
 * behind. Events are collected in order of arrival, and a test turns the loop until enough of them
 * are there before it looks at them.
 */
#include <gtest/gtest.h>

#include <regex>

#include <nlohmann/json.hpp>

#include "games/model/server/ImageSaver.h"
#include "games/model/server/ImageServerEvent.h"
#include "platform/net/HttpClient.h"
#include "platform/render/BitmapData.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/TestRuntime.h"

using games::ImageSaver;
using games::ImageServerEvent;
using nlohmann::json;
using server::ServerEndpoint;
using testsupport::ServerFault;

namespace {

struct ImageSaverTest : ::testing::Test {
    testsupport::TestRuntime t;
    testsupport::CommunityTestServer server;
    testsupport::HttpTestClient http{t};
    std::shared_ptr<ImageSaver::Parameters> shared = std::make_shared<ImageSaver::Parameters>();
    std::shared_ptr<ImageSaver> saver = std::make_shared<ImageSaver>(shared);
    std::vector<std::pair<std::string, json>> events;
    platform::BitmapData picture{8, 4, 0xFF112233u};

    void SetUp() override {
        ASSERT_TRUE(server.start());
        // The saver is a member and is built before SetUp() runs, so this client is not yet
        // provided while its constructor runs.
        t.runtime().provide<platform::HttpClient>(http.shared());
        for (const char* type : {ImageServerEvent::SAVE_SUCCESS, ImageServerEvent::SAVE_ERROR})
            saver->addEventListener<ImageServerEvent>(
                type, [this](ImageServerEvent& e) { events.emplace_back(e.type(), e.data); });
    }
    // Counts from the start of the test, not from the last call, so a second save waits for 2.
    bool waitForEvents(std::size_t count) {
        return http.turnUntil([&] { return events.size() >= count; });
    }
};

}  // namespace

TEST_F(ImageSaverTest, FieldsStayInTheSharedMapAndATokenOnlyReplacesAnEarlierOne) {
    (*shared)["battle_id"] = "7";
    server.failNext(ServerEndpoint::UploadPaint, ServerFault::answer(200, R"({"id": 17})"));
    saver->saveImage(server.url("/api/v2/bombings.json"), picture, std::string("tok"), "s1", "J\xC3\xBCrgen",
                     "", 0, true, true, false);
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events[0].first, ImageServerEvent::SAVE_SUCCESS);
    EXPECT_EQ(events[0].second, (json{{"id", 17}}));

    server.failNext(ServerEndpoint::UploadPaint, ServerFault::answer(200, R"({"id": 18})"));
    // With nullopt the map's auth_token is left alone and "tok" goes out again. The omitted
    // arguments do overwrite: the username falls back to "" and isApp from true to false.
    saver->saveImage(server.url("/api/v2/bombings.json"), picture, std::nullopt, "s2");
    ASSERT_TRUE(waitForEvents(2));
    const auto requests = server.requests(ServerEndpoint::UploadPaint);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].field("username"), "J\xC3\xBCrgen") << "sent as UTF-8";
    EXPECT_EQ(requests[0].field("isApp"), "true");
    EXPECT_EQ(requests[1].field("auth_token"), "tok") << "the earlier token stays";
    EXPECT_EQ(requests[1].field("battle_id"), "7");
    EXPECT_EQ(requests[1].field("username"), "");
    EXPECT_EQ(requests[1].field("isApp"), "false");
    EXPECT_EQ(requests[1].field("hideInGallery"), "false");
    EXPECT_EQ(shared->at("spotId"), "s2");
    EXPECT_EQ(shared->at("Filename"), requests[1].field("Filename"));
    EXPECT_TRUE(std::regex_match(requests[1].field("Filename"), std::regex("bombing_[0-9]{13}\\.png")));
}

TEST_F(ImageSaverTest, ARefusedAddressGivesTheClientsErrorText) {
    saver->saveImage("ftp://127.0.0.1/upload", picture, std::string("tok"), "s1");
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events[0].first, ImageServerEvent::SAVE_ERROR);
    // Must hold before get<std::string>(), which throws on any other JSON type.
    ASSERT_TRUE(events[0].second.is_string());
    EXPECT_FALSE(events[0].second.get<std::string>().empty());
    EXPECT_EQ(events[0].second.get<std::string>().find("ftp://"), std::string::npos) << "no address in it";
    // The address is refused before a request goes out.
    EXPECT_TRUE(server.requests().empty());
}
