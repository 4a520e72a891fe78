/*
 * Checks rating, deleting and sharing one bombing, each started by a notification that carries the
 * bombing. Rating and deleting are judged by the requests at the test server, and sharing by the
 * addresses a recording opener collects in place of a browser. Each test also covers a case where
 * the command must hold back, such as a missing name, a bombing kept only on the device or a
 * missing setting.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "platform/system/UrlOpener.h"
#include "tests/games/model/server/ServerTestHub.h"
#include "tests/support/RecordingUrlOpener.h"

using games::AppConsts;
using games::BombingVO;
using nlohmann::json;
using server::ServerEndpoint;

namespace {

struct BombingCommandsTest : ::testing::Test {
    testsupport::ServerTestHub h;
    std::shared_ptr<testsupport::RecordingUrlOpener> opener =
        std::make_shared<testsupport::RecordingUrlOpener>();
    std::shared_ptr<games::ServerProxy> model;

    void SetUp() override {
        // Registered under the interface type, with the fixture keeping the same object, so the
        // addresses opened by a command can be read from its list of calls.
        h.t.runtime().provide<platform::UrlOpener>(opener);
        model = h.start();
        h.registerCommands();
    }
    // Builds a bombing as the server describes it, with a positive id and two picture paths.
    static std::shared_ptr<BombingVO> serverBombing(std::int64_t id) {
        return std::make_shared<BombingVO>(json{{"id", id}, {"image", "a.png"}, {"image_mixed", "b.png"}});
    }
};

}  // namespace

TEST_F(BombingCommandsTest, RatingNeedsTheSignedInFlagAndThenGoesToTheServer) {
    // Nobody has entered a name yet, so the command answers with a message box and the rating is
    // not sent.
    h.hub->sendNotification(AppConsts::RATE_BOMBING, serverBombing(3));
    const auto* message = h.last(AppConsts::SHOW_INFO_MESSEAGE);
    ASSERT_NE(message, nullptr);
    const auto& box = **message->bodyAs<std::shared_ptr<games::InfoMessageVO>>();
    EXPECT_EQ(box.message, games::T::RATE_NOT_POSSIBLE);
    EXPECT_TRUE(box.closeOnClick && box.showOk);
    EXPECT_FALSE(box.showCancel || box.multiline);

    // A writer who only entered a name is let through; the server refuses the missing token.
    h.hub->sendNotification(AppConsts::ENTER_USERNAME, json{{"username", "Anna"}});
    // Removes the first message box, so that the last check can tell that no second one appeared.
    h.sent.clear();
    h.hub->sendNotification(AppConsts::RATE_BOMBING, serverBombing(3));
    ASSERT_TRUE(h.waitForRequests(1));
    const auto rate = h.server.requests(ServerEndpoint::Rate).at(0);
    EXPECT_EQ(rate.field("id"), "3");
    // Without a server login there is no token, and the field carries the word "null" instead of
    // being left out.
    EXPECT_EQ(rate.field("auth_token"), "null");
    EXPECT_EQ(h.last(AppConsts::SHOW_INFO_MESSEAGE), nullptr);
}

TEST_F(BombingCommandsTest, DeletingAServerBombingAsksTheServer) {
    h.hub->sendNotification(AppConsts::DELETE_BOMBING, serverBombing(9));
    ASSERT_TRUE(h.waitForRequests(1));
    EXPECT_EQ(h.server.requests(ServerEndpoint::Delete).at(0).path, "/api/v2/delete/9.json");

    // A device-only bombing never reaches the server.
    auto deviceOnly = std::make_shared<BombingVO>();
    // The negative id marks a bombing without a counterpart on the server. The request count
    // therefore stays at the one deletion sent before.
    deviceOnly->id = "-815";
    h.hub->sendNotification(AppConsts::DELETE_BOMBING, deviceOnly);
    EXPECT_EQ(h.server.requests().size(), 1u);
}

TEST_F(BombingCommandsTest, SharingOpensTheSharePageWithTheBombingsLinkOrTheWebsite) {
    h.hub->sendNotification(AppConsts::SHARE, serverBombing(42));
    // Without a body and without a current bombing, the link falls back to the website's own
    // address.
    h.hub->sendNotification(AppConsts::SHARE);
    ASSERT_EQ(opener->calls.size(), 2u);
    // The shared address is appended after "u=" as it is, without escaping: id 42 gives the
    // website followed by /bombings/42.
    EXPECT_EQ(opener->calls[0].address,
              "https://social.example/sharer/sharer.php?u=https://murovant.example/bombings/42");
    EXPECT_EQ(opener->calls[0].target, "_blank");
    EXPECT_EQ(opener->calls[1].address,
              "https://social.example/sharer/sharer.php?u=https://murovant.example");

    // The replay of gallery bombings without a current bombing shares nothing.
    h.config->setViewId(AppConsts::VIEW_MOVIE);
    // The same notification that opened the website link above now does nothing; only the view has
    // changed.
    h.hub->sendNotification(AppConsts::SHARE);
    EXPECT_EQ(opener->calls.size(), 2u);

    // Without the share page's setting nothing opens.
    h.settings->set("urls.facebook", "");
    h.hub->sendNotification(AppConsts::SHARE, serverBombing(42));
    EXPECT_EQ(opener->calls.size(), 2u);
}
