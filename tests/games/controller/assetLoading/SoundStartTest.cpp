/*
 * Launches the whole game on a test runtime with the shipped content and checks what a start with
 * and without the sound parameter leaves behind. SetUp() provides fonts, system data and asset
 * sources, loads the boot package and installs a facade monitor. start() then launches and
 * advances the loop until that monitor has seen the routing command, after which the tests read
 * the display list, the mediators and the sound proxy. The monitor, the app's core and the
 * AppConsts flags outlive a fixture, so TearDown() resets them for the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/Launcher.h"
#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/SoundProxy.h"
#include "games/view/info/InfoView.h"
#include "games/view/sound/SoundView.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Facade.h"
#include "platform/sound/SoundChannel.h"
#include "platform/system/SystemInfo.h"
#include "platform/text/TextField.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;

namespace {

// The start routing with the shipped configuration and content, with and without sound.
struct SoundStartTest : ::testing::Test {
    // Declared before the stage and the app, so it is built first and destroyed after both of
    // them.
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<games::MainWeb> app;
    std::vector<std::string> started;
    bool routed = false;

    void SetUp() override {
        AppConsts::restoreInitialFlags();
        t.runtime().provide(testsupport::sharedTestFonts());
        t.runtime().provide(std::make_shared<platform::SystemInfo>("Linux", "LNX 0,1,0,0"));
        auto sources = std::make_shared<platform::AssetSources>();
        sources->setContent(
            std::make_shared<platform::ContentFolderSource>(testsupport::contentDir(), t.loop()));
        t.runtime().provide(sources);
        ASSERT_TRUE(testsupport::loadContentPackage("boot"));
        platform::Facade::setMonitor([this](const platform::Notification& n) {
            // Once the command has been seen this stays true; start() uses it to end its loop.
            routed = routed || n.name() == AppConsts::DISTRIBUTE_ASSETS_COMMAND;
            if (n.name() != AppConsts::SOUND_START) return;
            // Titles are kept in the order of the notifications. A SOUND_START with a body of
            // another type adds nothing.
            if (const auto* sound = n.bodyAs<std::shared_ptr<games::SoundVO>>())
                started.push_back((*sound)->title);
        });
    }
    void TearDown() override {
        // The monitor's lambda holds this fixture's address, so it must be gone before the fixture
        // is: a later notification would write into destroyed members.
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }
    // Starts the game as a run does: the splash's intro loads the shipped start batch, whose end runs
    // the start routing.
    std::shared_ptr<platform::Facade> start(std::map<std::string, std::string> params) {
        app = games::Launcher::launch(
            platform::Edition::Web,
            platform::StartInfo("http://localhost/murovant/", std::move(params), platform::Edition::Web),
            *stage);
        auto hub = platform::Facade::find(AppConsts::APP_NAME);
        // At most 100 steps of 50, so 5000 of loop time; the loop ends with the first step that
        // reaches the routing.
        for (int step = 0; step < 100 && !routed; ++step)
            t.advance(50);
        // ASSERT_TRUE can't be used in a function that returns a value, so a start that never
        // routes is reported here and the test still goes on.
        EXPECT_TRUE(routed);
        return hub;
    }
};

}  // namespace

TEST_F(SoundStartTest, WithSoundTheShippedTrackPlaysAndTheBarLiesBelowTheMessageBox) {
    auto hub = start({{"sound", "true"}});
    const auto& layer = app->getMainSprite();
    // The bar lies right below the message box, and its mediator comes right before the box's.
    std::shared_ptr<games::SoundView> bar;
    int barPlace = -1;
    // The cast result is assigned inside the condition on purpose. If no child is a SoundView, the
    // last assignment leaves bar null and the assertion after the loop stops the test.
    for (int i = 0; i < layer->numChildren(); ++i)
        if ((bar = std::dynamic_pointer_cast<games::SoundView>(layer->getChildAt(i)))) {
            barPlace = i;
            break;
        }
    ASSERT_TRUE(bar);
    // Keeps the next lookup inside the child list, should the bar be the topmost child.
    ASSERT_LT(barPlace + 1, layer->numChildren());
    EXPECT_TRUE(std::dynamic_pointer_cast<games::InfoView>(layer->getChildAt(barPlace + 1)));
    const auto mediators = hub->mediatorNames();
    const auto sound = std::find(mediators.begin(), mediators.end(), "soundMediator");
    ASSERT_NE(sound, mediators.end());
    ASSERT_NE(sound + 1, mediators.end());
    EXPECT_EQ(*(sound - 1), "WELCOME_MEDIATOR");
    EXPECT_EQ(*(sound + 1), "INFO_MEDIATOR");
    // The whole list is compared, so a track that was started twice fails as well as a wrong one.
    EXPECT_EQ(started, (std::vector<std::string>{"Night Shift (stand-in loop)"}));
    EXPECT_NE(bar->soundTxt()->htmlText().find("Night Shift (stand-in loop)"), std::string::npos);
    t.advance(3000);
    auto music = hub->retrieveProxy<games::SoundProxy>(AppConsts::SOUND_PROXY);
    EXPECT_EQ(music->numberOfErrors(), 0);
    EXPECT_TRUE(music->channel()->playing());
    // The loop was advanced by 3000, so a channel that really runs stands near there; the margin
    // of 100 allows for a position that lags a little.
    EXPECT_GT(music->channel()->position(), 2900);
}

TEST_F(SoundStartTest, WithoutSoundThereIsNoPlaylistAndNoBar) {
    auto hub = start({});
    EXPECT_FALSE(hub->hasMediator(AppConsts::SOUND_MEDIATOR));
    const auto& layer = app->getMainSprite();
    for (int i = 0; i < layer->numChildren(); ++i)
        EXPECT_FALSE(std::dynamic_pointer_cast<games::SoundView>(layer->getChildAt(i)));
    // The proxy is registered without sound too; what is missing is its list, the mediator and the
    // bar.
    EXPECT_TRUE(hub->retrieveProxy<games::SoundProxy>(AppConsts::SOUND_PROXY)->sounds().empty());
    EXPECT_TRUE(started.empty());
}
