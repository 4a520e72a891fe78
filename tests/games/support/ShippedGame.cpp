/*
 * Launches the web game for tests against the content folder and takes its global state down
 * afterwards. The constructor supplies fonts, system info and asset sources to the test runtime,
 * so they are in place before start() launches. start() then turns the test clock until the hub
 * knows the spot menu's mediator. The hub and the flags are shared through statics, so the
 * destructor removes the one and resets the other for the next test.
 */
#include "tests/games/support/ShippedGame.h"

#include "games/Launcher.h"
#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/mvc/Facade.h"
#include "platform/system/SystemInfo.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;

namespace testsupport {

ShippedGame::ShippedGame(TestRuntime& t) : t_(t) {
    AppConsts::restoreInitialFlags();
    t.runtime().provide(sharedTestFonts());
    t.runtime().provide(std::make_shared<platform::SystemInfo>("Linux", "LNX 0,1,0,0"));
    auto sources = std::make_shared<platform::AssetSources>();
    sources->setContent(std::make_shared<platform::ContentFolderSource>(contentDir(), t.loop()));
    t.runtime().provide(sources);
}

ShippedGame::~ShippedGame() {
    platform::Facade::removeCore(AppConsts::APP_NAME);
    AppConsts::restoreInitialFlags();
}

::testing::AssertionResult ShippedGame::start(std::map<std::string, std::string> params) {
    if (!loadContentPackage("boot")) return ::testing::AssertionFailure() << "no boot package";
    app_ = games::Launcher::launch(
        platform::Edition::Web,
        platform::StartInfo("http://localhost/murovant/", std::move(params), platform::Edition::Web),
        *stage_);
    // The start routing registers the screens' mediators, the spot menu's among them.
    for (int step = 0; step < 100; ++step) {
        // Looked up before the clock moves, so a hub that is ready at once costs no time; the wait
        // gives up after 100 steps of 50, 5000 in all.
        if (hub()->hasMediator(AppConsts::SPOT_MENU_MEDIATOR)) return ::testing::AssertionSuccess();
        t_.advance(50);
    }
    return ::testing::AssertionFailure() << "the start routing never ran";
}

std::shared_ptr<platform::Facade> ShippedGame::hub() const {
    return platform::Facade::find(AppConsts::APP_NAME);
}

std::vector<std::shared_ptr<platform::DisplayObject>> ShippedGame::screens() const {
    return app_ ? app_->getMainSprite()->children() : std::vector<std::shared_ptr<platform::DisplayObject>>{};
}

}  // namespace testsupport
