/*
 * Starts the game from its shipped content, once with the start parameter sound set to true and
 * once without it, and checks the main sprite, the hub's mediators and the sound proxy. A facade
 * monitor installed before each start collects the titles carried by SOUND_START notifications, so
 * a test can tell which tracks were asked for as well as what plays. The start helper returns the
 * hub through which both tests look up proxies and mediators.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/SoundProxy.h"
#include "games/view/info/InfoView.h"
#include "games/view/sound/SoundView.h"
#include "platform/mvc/Facade.h"
#include "platform/sound/SoundChannel.h"
#include "platform/text/TextField.h"
#include "tests/games/support/ShippedGame.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;

namespace {

// The start routing with the shipped configuration and content, with and without sound.
struct SoundStartTest : ::testing::Test {
    testsupport::TestRuntime t;
    // Built from t, so t has to stay declared above it.
    testsupport::ShippedGame game{t};
    std::vector<std::string> started;

    void SetUp() override {
        // Set before the game starts, so that notifications sent during the start are caught too.
        platform::Facade::setMonitor([this](const platform::Notification& n) {
            if (n.name() != AppConsts::SOUND_START) return;
            if (const auto* sound = n.bodyAs<std::shared_ptr<games::SoundVO>>())
                started.push_back((*sound)->title);
        });
    }
    // The monitor holds this fixture's address and must not outlive it.
    void TearDown() override { platform::Facade::setMonitor(nullptr); }
    std::shared_ptr<platform::Facade> start(std::map<std::string, std::string> params) {
        EXPECT_TRUE(game.start(std::move(params)));
        return game.hub();
    }
};

}  // namespace

TEST_F(SoundStartTest, WithSoundTheShippedTrackPlaysAndTheBarLiesBelowTheMessageBox) {
    auto hub = start({{"sound", "true"}});
    const auto& layer = game.app()->getMainSprite();
    // The bar lies right below the message box, and its mediator comes right before the box's.
    std::shared_ptr<games::SoundView> bar;
    int barPlace = -1;
    // The cast gives null for a child of another type, so bar is null if the loop runs out.
    for (int i = 0; i < layer->numChildren(); ++i)
        if ((bar = std::dynamic_pointer_cast<games::SoundView>(layer->getChildAt(i)))) {
            barPlace = i;
            break;
        }
    ASSERT_TRUE(bar);
    // Keeps the getChildAt call below within the children.
    ASSERT_LT(barPlace + 1, layer->numChildren());
    EXPECT_TRUE(std::dynamic_pointer_cast<games::InfoView>(layer->getChildAt(barPlace + 1)));
    const auto mediators = hub->mediatorNames();
    const auto sound = std::find(mediators.begin(), mediators.end(), "soundMediator");
    ASSERT_NE(sound, mediators.end());
    ASSERT_NE(sound + 1, mediators.end());
    EXPECT_EQ(*(sound - 1), "WELCOME_MEDIATOR");
    EXPECT_EQ(*(sound + 1), "INFO_MEDIATOR");
    EXPECT_EQ(started, (std::vector<std::string>{"Night Shift (stand-in loop)"}));
    EXPECT_NE(bar->soundTxt()->htmlText().find("Night Shift (stand-in loop)"), std::string::npos);
    // Three seconds on the test clock; the position must then be past 2900, which leaves a little
    // room for the start.
    t.advance(3000);
    auto music = hub->retrieveProxy<games::SoundProxy>(AppConsts::SOUND_PROXY);
    EXPECT_EQ(music->numberOfErrors(), 0);
    EXPECT_TRUE(music->channel()->playing());
    EXPECT_GT(music->channel()->position(), 2900);
}

TEST_F(SoundStartTest, WithoutSoundThereIsNoPlaylistAndNoBar) {
    auto hub = start({});
    EXPECT_FALSE(hub->hasMediator(AppConsts::SOUND_MEDIATOR));
    const auto& layer = game.app()->getMainSprite();
    for (int i = 0; i < layer->numChildren(); ++i)
        EXPECT_FALSE(std::dynamic_pointer_cast<games::SoundView>(layer->getChildAt(i)));
    EXPECT_TRUE(hub->retrieveProxy<games::SoundProxy>(AppConsts::SOUND_PROXY)->sounds().empty());
    EXPECT_TRUE(started.empty());
}
