/*
 * Tests how the application mediator links the stage's display state to notifications, in both
 * directions. A switch notification asks the stage for a change, and a change of the stage comes
 * back as fullscreenOn or fullscreenOff. The fixture's monitor writes down the names sent, and
 * take() hands them over and empties the list, so a check sees just what came since the last one.
 * The load address given to start() decides whether the switch works at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/view/ApplicationMediator.h"
#include "platform/core/Create.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Facade.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using platform::Stage;
using Notes = std::vector<std::string>;

namespace {

constexpr const char* kHub = "application-mediator-test";

// The mediator on an entry object that is on the stage, with a configuration model of the load address.
struct ApplicationMediatorTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 480);
    // The fixture holds the hub as well as the facade's registry does, so both have to let go
    // before it can end.
    std::shared_ptr<platform::Facade> hub = platform::Facade::getInstance(kHub);
    Notes sent;

    void SetUp() override {
        platform::Facade::setMonitor([this](const platform::Notification& n) { sent.push_back(n.name()); });
    }
    void TearDown() override {
        // The monitor captures the fixture and is cleared first, so nothing sent while the hub is
        // taken down reaches it.
        platform::Facade::setMonitor(nullptr);
        hub.reset();
        platform::Facade::removeCore(kHub);
    }
    // The order matters to the set-up: the model with the address is registered and the entry
    // object is on the stage before the mediator is made. The edition is Web in all the tests, so
    // differences between them come from the address: "app:/murovant" stands for an installed app,
    // while the http address and "D:/murovant/" let the switch through.
    void start(const std::string& loadAddress) {
        auto config = platform::create<games::ConfigProxy>();
        config->setStartInfo(platform::StartInfo(loadAddress, {}, platform::Edition::Web));
        hub->registerProxy(config);
        auto app = std::make_shared<games::MainWeb>(platform::StartInfo());
        stage->addChild(app);
        hub->registerMediator(platform::create<games::ApplicationMediator>(app));
    }
    Notes take() {
        Notes out;
        out.swap(sent);
        return out;
    }
};

}  // namespace

TEST_F(ApplicationMediatorTest, TheWebEditionTogglesPlainFullScreen) {
    start("http://example.org/murovant/");
    hub->sendNotification(AppConsts::SWITCH_FULLSCREEN);
    EXPECT_EQ(stage->displayState(), Stage::DISPLAY_FULL_SCREEN);
    // The request is recorded before its result, since the stage changes state while the switch is
    // still being handled.
    EXPECT_EQ(take(), (Notes{"switchFullscreen", "fullscreenOn"}));
    hub->sendNotification(AppConsts::SWITCH_FULLSCREEN);
    EXPECT_EQ(stage->displayState(), Stage::DISPLAY_NORMAL);
    EXPECT_EQ(take(), (Notes{"switchFullscreen", "fullscreenOff"}));

    // Full screen with keyboard input is full screen too, and the switch leaves it.
    stage->displayStateChanged(Stage::DISPLAY_FULL_SCREEN_INTERACTIVE);
    EXPECT_EQ(take(), Notes{"fullscreenOn"});
    hub->sendNotification(AppConsts::SWITCH_FULLSCREEN);
    EXPECT_EQ(stage->displayState(), Stage::DISPLAY_NORMAL);
    EXPECT_EQ(take(), (Notes{"switchFullscreen", "fullscreenOff"}));
}

TEST_F(ApplicationMediatorTest, EveryChangeIsReportedWhateverCausedIt) {
    start("D:/murovant/");
    // A window applies the request later and reports what it is in.
    Notes requested;
    // With a handler set, the stage passes the wish on and keeps its state. The test then plays
    // the window's part by calling displayStateChanged itself.
    stage->setDisplayStateHandler([&requested](const std::string& state) { requested.push_back(state); });
    hub->sendNotification(AppConsts::SWITCH_FULLSCREEN);
    EXPECT_EQ(requested, Notes{Stage::DISPLAY_FULL_SCREEN});
    EXPECT_EQ(take(), Notes{"switchFullscreen"}) << "nothing has changed yet";
    stage->displayStateChanged(Stage::DISPLAY_FULL_SCREEN);
    EXPECT_EQ(take(), Notes{"fullscreenOn"});
    stage->displayStateChanged(Stage::DISPLAY_FULL_SCREEN_INTERACTIVE);
    // Going from one full-screen state to the other is no change between on and off, so nothing is
    // sent.
    EXPECT_TRUE(take().empty()) << "still full screen";
    // The writer leaves full screen by the platform's own means.
    stage->displayStateChanged(Stage::DISPLAY_NORMAL);
    EXPECT_EQ(take(), Notes{"fullscreenOff"});
}

TEST_F(ApplicationMediatorTest, TheInstalledAppsIgnoreTheSwitch) {
    start("app:/murovant");
    hub->sendNotification(AppConsts::SWITCH_FULLSCREEN);
    EXPECT_EQ(stage->displayState(), Stage::DISPLAY_NORMAL);
    // The switch itself is still seen by the monitor; what must be missing is any fullscreen
    // report after it.
    EXPECT_EQ(take(), Notes{"switchFullscreen"});
}

TEST_F(ApplicationMediatorTest, AStageThatOutlivesTheHubReachesNoGoneMediator) {
    start("http://example.org/murovant/");
    // Dropping both holds on the hub ends it while the fixture keeps the stage alive. TearDown
    // repeats these steps later, on a null pointer and a name already removed.
    hub.reset();
    platform::Facade::removeCore(kHub);
    stage->displayStateChanged(Stage::DISPLAY_FULL_SCREEN);
    EXPECT_TRUE(take().empty());
}
