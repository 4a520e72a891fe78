#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/Launcher.h"
#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/SoundProxy.h"
#include "games/view/sound/SoundView.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Facade.h"
#include "platform/sound/SoundChannel.h"
#include "platform/system/SystemInfo.h"
#include "platform/text/TextField.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;

namespace {

// The start routing with the shipped configuration and content, with and without sound.
struct SoundStartTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<games::MainWeb> app;
    std::vector<std::string> started;

    void SetUp() override {
        AppConsts::restoreInitialFlags();
        t.runtime().provide(testsupport::sharedTestFonts());
        t.runtime().provide(std::make_shared<platform::SystemInfo>("Linux", "LNX 0,1,0,0"));
        auto sources = std::make_shared<platform::AssetSources>();
        sources->setContent(
            std::make_shared<platform::ContentFolderSource>(testsupport::contentDir(), t.loop()));
        t.runtime().provide(sources);
        ASSERT_TRUE(testsupport::loadContentPackage("boot"));
        ASSERT_TRUE(testsupport::loadContentPackage("assets/menu"));
        platform::Facade::setMonitor([this](const platform::Notification& n) {
            if (n.name() != AppConsts::SOUND_START) return;
            if (const auto* sound = n.bodyAs<std::shared_ptr<games::SoundVO>>())
                started.push_back((*sound)->title);
        });
    }
    void TearDown() override {
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }
    std::shared_ptr<platform::Facade> start(std::map<std::string, std::string> params) {
        app = games::Launcher::launch(
            platform::Edition::Web,
            platform::StartInfo("http://localhost/murovant/", std::move(params), platform::Edition::Web),
            *stage);
        auto hub = platform::Facade::find(AppConsts::APP_NAME);
        hub->retrieveProxy(AppConsts::CONFIG_PROXY)
            ->setData(platform::XmlDocument::parse(
                testsupport::readFile(testsupport::contentDir() / "config.xml")));
        hub->sendNotification(AppConsts::DISTRIBUTE_ASSETS_COMMAND);
        return hub;
    }
};

}  // namespace

TEST_F(SoundStartTest, WithSoundTheShippedTrackPlaysAndTheBarLiesBelowTheMessageBox) {
    auto hub = start({{"sound", "true"}});
    const auto& layer = app->getMainSprite();
    ASSERT_EQ(layer->numChildren(), 4);
    EXPECT_TRUE(std::dynamic_pointer_cast<games::SoundView>(layer->getChildAt(2)));
    EXPECT_EQ(hub->mediatorNames(),
              (std::vector<std::string>{"APPLICATION_MEDIATOR", "ANALYTICS_MEDIATOR", "loaderMediator",
                                        "applicationBarMediator", "soundMediator", "INFO_MEDIATOR"}));
    EXPECT_EQ(started, (std::vector<std::string>{"Night Shift (stand-in loop)"}));
    auto bar = std::dynamic_pointer_cast<games::SoundView>(layer->getChildAt(2));
    EXPECT_NE(bar->soundTxt()->htmlText().find("Night Shift (stand-in loop)"), std::string::npos);
    t.advance(3000);
    auto music = hub->retrieveProxy<games::SoundProxy>(AppConsts::SOUND_PROXY);
    EXPECT_EQ(music->numberOfErrors(), 0);
    EXPECT_TRUE(music->channel()->playing());
    EXPECT_GT(music->channel()->position(), 2900);
}

TEST_F(SoundStartTest, WithoutSoundThereIsNoPlaylistAndNoBar) {
    auto hub = start({});
    EXPECT_FALSE(hub->hasMediator(AppConsts::SOUND_MEDIATOR));
    EXPECT_EQ(app->getMainSprite()->numChildren(), 3);
    EXPECT_TRUE(hub->retrieveProxy<games::SoundProxy>(AppConsts::SOUND_PROXY)->sounds().empty());
    EXPECT_TRUE(started.empty());
}
