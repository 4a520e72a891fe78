/*
 * Checks a source made of two others: a packed folder that is asked first, and a local HTTP server
 * that is asked for what the folder lacks. Each test puts files on one side, on both or on
 * neither, fetches through the combined source while the loop turns, and reads the server's list
 * of requests to see which side answered. The hold returned by a fetch keeps it going, and the
 * last test drops it at both stages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/assets/AssetLimits.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/assets/FallbackAssetSource.h"
#include "platform/assets/HttpAssetSource.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/TestRuntime.h"

using platform::AssetSource;

namespace {

// The web edition's content: a folder packed with the page, and the local server's files beside it.
class FallbackAssetSourceTest : public ::testing::Test {
protected:
    // The server starts first because the content address is made from its url. A failed assertion
    // here keeps the test body from running, so the tests can use the source without checking it.
    void SetUp() override {
        ASSERT_TRUE(server.start());
        server.serveFiles(t.tempDir() / "served");
        std::string error;
        auto beside = platform::HttpAssetSource::forContent(http.shared(), t.loop(),
                                                            server.url("/files/content"), error);
        ASSERT_TRUE(beside) << error;
        // The order of the arguments is the order of asking: the packed folder, then the server.
        source = std::make_shared<platform::FallbackAssetSource>(
            std::make_shared<platform::ContentFolderSource>(t.tempDir() / "packed", t.loop()), beside);
    }
    // Keeps the hold in a local variable until the wait is over, as dropping it would end the
    // fetch. The result stays empty if no answer came, so callers check it before reading it.
    std::optional<AssetSource::Result> fetch(const std::string& address) {
        std::optional<AssetSource::Result> result;
        auto hold = source->fetch(address, platform::AssetLimits::kContentBytes,
                                  [&](AssetSource::Result r) { result = std::move(r); });
        EXPECT_FALSE(result) << "never inside the call";
        http.turnUntil([&] { return result.has_value(); });
        return result;
    }

    // Declared first and so destroyed last, after the client and the source that talk to it.
    testsupport::CommunityTestServer server;
    testsupport::TestRuntime t;
    testsupport::HttpTestClient http{t};
    std::shared_ptr<platform::FallbackAssetSource> source;
};

}  // namespace

// Both sides hold a config.xml with different bytes, so the bytes show who answered. The query
// plays no part in finding the packed file, but it is passed on when the server is asked.
TEST_F(FallbackAssetSourceTest, WhatThePageHoldsComesFromItAndTheRestFromBesideThePage) {
    testsupport::writeFile(t.tempDir() / "packed" / "config.xml", "<data/>");
    testsupport::writeFile(t.tempDir() / "served" / "content" / "config.xml", "<served/>");
    testsupport::writeFile(t.tempDir() / "served" / "content" / "trains" / "truck.mvp", "truck");

    const auto packed = fetch("config.xml?v=3");
    ASSERT_TRUE(packed && packed->ok);
    EXPECT_EQ(packed->bytes, "<data/>");
    EXPECT_TRUE(server.requests().empty());

    const auto beside = fetch("trains/truck.mvp?v=3");
    ASSERT_TRUE(beside && beside->ok) << (beside ? beside->error : "");
    EXPECT_EQ(beside->bytes, "truck");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/files/content/trains/truck.mvp");
    EXPECT_EQ(server.requests()[0].query, "v=3");
}

TEST_F(FallbackAssetSourceTest, WhatNeitherHoldsFailsWithBothReasons) {
    const auto missing = fetch("trains/nowhere.mvp");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->ok);
    EXPECT_NE(missing->error.find("; then "), std::string::npos) << missing->error;
    EXPECT_NE(missing->error.find("404"), std::string::npos) << missing->error;
    // Refused addresses stay refused everywhere, and ask the server nothing.
    const auto refused = fetch("../secret.txt");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok);
    // The one request is the earlier one for nowhere.mvp; the refused address added none.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(FallbackAssetSourceTest, DroppingTheHoldEndsTheFetchAtEitherSource) {
    // The file really is served, so a fetch that outlived its hold would succeed and be noticed.
    testsupport::writeFile(t.tempDir() / "served" / "content" / "images" / "truck_800.png", "png");
    for (int turnsBeforeDrop : {0, 1}) {
        SCOPED_TRACE(turnsBeforeDrop);
        bool called = false;
        auto hold = source->fetch("images/truck_800.png", platform::AssetLimits::kPictureBytes,
                                  [&](AssetSource::Result) { called = true; });
        for (int i = 0; i < turnsBeforeDrop; ++i)
            t.loop().turn();  // the packed folder has answered: the request beside the page runs
        hold.reset();
        // There is no condition to wait for when nothing should happen, so a fixed number of turns
        // gives a late answer its chance to arrive.
        for (int i = 0; i < 50; ++i)
            t.loop().turn();
        EXPECT_FALSE(called);
    }
}
