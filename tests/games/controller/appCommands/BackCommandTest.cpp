/*
 * Checks where the back button leads from each screen. The command reads the current, the last and
 * the before-last view id from the configuration model, and answers with one notification or none;
 * for some screens it also moves the ids back. The helper back() sets the three ids, presses the
 * button and returns what was sent in response. Leaving the paint screen goes through a
 * confirmation box, whose callbacks are called by hand. The hub is registered under a fixed key
 * and the flags in AppConsts are static, so both are reset around each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/controller/appCommands/BackCommand.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/InfoMessageVO.h"
#include "platform/core/Create.h"
#include "platform/mvc/Facade.h"
#include "tests/games/support/NotificationRecorder.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using Names = std::vector<std::string>;

namespace {

constexpr const char* kHub = "back-command-test";

// The back command on a hub with a configuration model of the given start parameters; every
// notification is kept.
struct BackCommandTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Facade> hub;
    std::shared_ptr<games::ConfigProxy> config;
    testsupport::NotificationRecorder notes;
    // An alias for the recorder's own list, so clearing it here clears what the recorder has kept.
    std::vector<platform::Notification>& sent = notes.sent;

    // The flags go back to their initial values before the compiler arguments are applied, since a
    // previous test may have changed them.
    void SetUp() override {
        AppConsts::restoreInitialFlags();
        AppConsts::adjustConstsFromCompilerArgs();
        start({});
    }
    void TearDown() override {
        platform::Facade::removeCore(kHub);
        AppConsts::restoreInitialFlags();
    }
    // SetUp has already started a hub with no parameters. A test that calls this again removes
    // that hub first and gets a new one, with a new configuration model, under the same key.
    void start(std::map<std::string, std::string> params) {
        platform::Facade::removeCore(kHub);
        hub = platform::Facade::getInstance(kHub);
        config = platform::create<games::ConfigProxy>();
        config->setStartInfo(
            platform::StartInfo("http://example.org/murovant/", std::move(params), platform::Edition::Web));
        hub->registerProxy(config);
        hub->registerCommand<games::BackCommand>(AppConsts::BACK_BUTTON_CLICK);
    }
    // Back on the screen with these ids; the names sent after "backButtonClick".
    Names back(const std::string& viewId, const std::string& lastViewId = "",
               const std::string& beforeLast = "") {
        config->setViewId(viewId);
        config->setLastViewId(lastViewId);
        config->setBeforeLastViewId(beforeLast);
        sent.clear();
        hub->sendNotification(AppConsts::BACK_BUTTON_CLICK);
        Names names;
        // Starts at 1 because entry 0 is the button notification itself. With nothing sent in
        // response the list is empty.
        for (std::size_t i = 1; i < sent.size(); ++i)
            names.push_back(sent[i].name());
        return names;
    }
    std::shared_ptr<games::InfoMessageVO> box() const { return notes.box(); }
};

}  // namespace

TEST_F(BackCommandTest, EachScreenGoesBackItsOwnWay) {
    // An empty id and the unknown "somewhere" behave like the start menu and close the
    // application, so a screen without a rule of its own ends there.
    const struct {
        const char* viewId;
        Names sent;
    } cases[] = {
        {"blackbook", {"OPEN_MAIN_MENU"}}, {"hallOfFame", {"OPEN_MAIN_MENU"}},
        {"spotMenu", {"OPEN_MAIN_MENU"}},  {"bombingDetail", {"HIDE_BOMBING_DETAIL"}},
        {"paint", {"SHOW_INFO_MESSEAGE"}}, {"video", {"START_PAINT"}},
        {"movie", {"HIDE_VIDEO"}},         {"startMenu", {"CLOSE_APPLICATION"}},
        {"", {"CLOSE_APPLICATION"}},       {"somewhere", {"CLOSE_APPLICATION"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewId);
        EXPECT_EQ(back(c.viewId), c.sent);
    }
}

TEST_F(BackCommandTest, WithoutALoginTheMenusAndGalleriesHaveNoWayBack) {
    // This mode has no main menu to return to, so the three screens send nothing. Paint and the
    // start menu keep their usual way back.
    start({{"mode", "MODE_NO_LOGIN"}});
    for (const char* view : {"blackbook", "hallOfFame", "spotMenu"}) {
        SCOPED_TRACE(view);
        EXPECT_EQ(back(view), Names{});
    }
    EXPECT_EQ(back("paint"), Names{"SHOW_INFO_MESSEAGE"});
    EXPECT_EQ(back("startMenu"), Names{"CLOSE_APPLICATION"});
}

TEST_F(BackCommandTest, TheReplayAfterPaintingReturnsToTheDrawingWithoutRestartingThePolice) {
    ASSERT_EQ(back("video"), Names{"START_PAINT"});
    // The assertion before it proves that exactly one notification followed the button, so index 1
    // exists.
    const auto* body = sent[1].bodyAs<nlohmann::json>();
    ASSERT_TRUE(body);
    EXPECT_EQ(*body, (nlohmann::json{{"noRestartOfPolice", true}}));
    EXPECT_EQ(config->viewId(), "video") << "the paint screen sets its own id";
}

TEST_F(BackCommandTest, AReplayFromTheDetailReturnsThereAndTheDetailToItsGallery) {
    // Gallery -> detail -> replay, as the galleries and the replay commands leave the ids.
    EXPECT_EQ(back("movie", "bombingDetail", "hallOfFame"), Names{"HIDE_VIDEO"});
    EXPECT_EQ(config->viewId(), "bombingDetail");
    EXPECT_EQ(config->lastViewId(), "movie");
    sent.clear();
    // Sent directly instead of through back(), which would overwrite the ids that the first step
    // left and that this step depends on.
    hub->sendNotification(AppConsts::BACK_BUTTON_CLICK);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].name(), "HIDE_BOMBING_DETAIL");
    EXPECT_EQ(config->viewId(), "hallOfFame");
    EXPECT_EQ(config->lastViewId(), "bombingDetail");
}

TEST_F(BackCommandTest, LeavingThePaintScreenIsConfirmedAndLeadsWhereItCameFrom) {
    const struct {
        const char* beforeLastAtOk;
        const char* sentOnOk;
    } cases[] = {
        {"blackbook", "CLOSE_PAINT_VIEW_AFTER_EDIT"}, {"spotMenu", "OPEN_SPOT_MENU"}, {"", "OPEN_SPOT_MENU"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.beforeLastAtOk);
        // The before-last view is "spotMenu" while the box opens and is changed afterwards. In the
        // "blackbook" row, a callback that had captured the id early would send OPEN_SPOT_MENU
        // instead of CLOSE_PAINT_VIEW_AFTER_EDIT.
        ASSERT_EQ(back("paint", "spotMenu", "spotMenu"), Names{"SHOW_INFO_MESSEAGE"});
        const auto request = box();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->message, games::T::GO_BACK_CONFIRMATION);
        EXPECT_TRUE(request->multiline);
        EXPECT_FALSE(request->closeOnClick);
        EXPECT_TRUE(request->showOk);
        EXPECT_TRUE(request->showCancel);
        EXPECT_EQ(request->hideDelay, 0);
        // Opening the box alone must not leave the screen; the id stays until the player answers.
        EXPECT_EQ(config->viewId(), "paint");

        // Cancel keeps painting.
        sent.clear();
        // The cancel callback may be empty, hence the check before the call.
        if (request->cancelFunction) request->cancelFunction();
        EXPECT_TRUE(sent.empty());
        // OK reads where painting came from at that moment.
        config->setBeforeLastViewId(c.beforeLastAtOk);
        ASSERT_TRUE(request->okFunction);
        request->okFunction();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name(), c.sentOnOk);
    }
}

// The box can outlive the hub, because the test holds it by shared pointer. The fixture's own
// references to the hub and the configuration are dropped too, so they do not keep either alive,
// and the OK callback has to cope with both being gone.
TEST_F(BackCommandTest, ABoxAnsweredAfterItsHubIsGoneDoesNothing) {
    back("paint");
    const auto request = box();
    ASSERT_TRUE(request && request->okFunction);
    platform::Facade::removeCore(kHub);
    hub.reset();
    config.reset();
    sent.clear();
    request->okFunction();
    EXPECT_TRUE(sent.empty());
}
