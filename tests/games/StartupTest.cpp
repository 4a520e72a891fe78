#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/Launcher.h"
#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "platform/mvc/Facade.h"
#include "platform/system/SystemInfo.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using platform::Edition;

namespace {

struct StartupTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::vector<std::string> sent;

    void SetUp() override {
        AppConsts::restoreInitialFlags();
        platform::Facade::setMonitor([this](const platform::Notification& n) { sent.push_back(n.name()); });
    }
    void TearDown() override {
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }
    std::shared_ptr<games::MainWeb> launch(Edition edition) {
        t.runtime().provide(std::make_shared<platform::SystemInfo>(
            "Linux", platform::SystemInfo::versionTextFor(edition, "LNX")));
        return games::Launcher::launch(edition, platform::StartInfo("app:/murovant", {}, edition), *stage);
    }
};

}  // namespace

TEST_F(StartupTest, EveryEditionRegistersCommandsModelsAndTheFirstMediatorsInOrder) {
    const std::vector<std::string> commands = {
        "startup", "LOAD_ASSETS", "ASSETS_LOADED", "loadTrains", "DISTRIBUTE_ASSETS_COMMAND", "CLEAR_CANVAS",
        "preparePaint", "openCareer", "backButtonClick", "LOGIN", "LOGOUT", "SAVE_CURRENT_IMAGE_PREPARE",
        "ENTER_USERNAME", "REGISTER", "CHECK_WELCOME_COMMAND", "openBlackbook", "openHallOfFame", "SHOW_BOMBING",
        "share", "EDIT_BOMBING", "DELETE_BOMBING", "playMovieFromHallOfFame", "RATE_BOMBING", "PLAY_GAME_SOUND"};
    const std::vector<std::string> models = {"CONFIG_PROXY",   "APP_STATS_PROXY",      "ASSET_PROXY",
                                             "TRAIN_PROXY",    "SERVER_PROXY",         "BOMBINGS_PROXY",
                                             "BOMBING_ASSETS_PROXY", "SOUND_PROXY"};
    const std::vector<std::string> mediators = {"APPLICATION_MEDIATOR", "ANALYTICS_MEDIATOR", "loaderMediator"};
    const struct {
        Edition edition;
        bool ios, android;
    } cases[] = {{Edition::Web, false, false}, {Edition::Android, false, true}, {Edition::IOS, true, false}};

    for (const auto& c : cases) {
        SCOPED_TRACE(platform::editionName(c.edition));
        sent.clear();
        auto app = launch(c.edition);
        auto hub = platform::Facade::find(AppConsts::APP_NAME);
        ASSERT_NE(hub, nullptr);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), "startup");
        EXPECT_EQ(hub->commandNames(), commands);
        EXPECT_EQ(hub->proxyNames(), models);
        EXPECT_EQ(hub->mediatorNames(), mediators);
        EXPECT_EQ(AppConsts::isIOS(), c.ios);
        EXPECT_EQ(AppConsts::isAndroid(), c.android);
        // Without start parameters: music off, no-login mode off, replays zoomed to the stage.
        EXPECT_FALSE(AppConsts::USE_SOUND);
        EXPECT_FALSE(AppConsts::USE_MODE_NO_LOGIN);
        EXPECT_TRUE(AppConsts::ZOOM_MOVIE_TO_STAGE);
        EXPECT_EQ(app->getLoaderSprite()->numChildren(), 1);
        EXPECT_EQ(app->getMainSprite()->getChildAt(0), app->background());
        EXPECT_EQ(stage->scaleMode(), "noScale");
        stage->removeChild(app);
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }
}

TEST_F(StartupTest, AWebEntryObjectOffTheStageWaitsUntilItIsAdded) {
    auto app = std::make_shared<games::MainWeb>(platform::StartInfo());
    app->initialize();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(app->numChildren(), 0);
    EXPECT_FALSE(platform::Facade::hasCore(AppConsts::APP_NAME));
    stage->addChild(app);
    EXPECT_EQ(sent, (std::vector<std::string>{"startup"}));
    EXPECT_EQ(app->numChildren(), 1);
}

TEST_F(StartupTest, TheBackgroundFrameFollowsTheStageHeight) {
    auto app = launch(Edition::Web);
    const struct {
        int height, frame;
    } cases[] = {{490, 1}, {491, 2}, {778, 2}, {779, 3}, {300, 1}};
    for (const auto& c : cases) {
        stage->setSize(1000, c.height);
        EXPECT_EQ(app->background()->currentFrame(), c.frame) << c.height;
    }
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "startup"), 1);
}
