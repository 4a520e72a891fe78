/*
 * Builds the edition's entry object and puts it on the stage, initialising it before or after that
 * step according to the edition.
 */
#include "games/Launcher.h"

#include "games/MainAndroid.h"
#include "games/MainIOS.h"
#include "games/MainWeb.h"

namespace games {

std::shared_ptr<MainWeb> Launcher::launch(platform::Edition edition, platform::StartInfo startInfo,
                                          platform::Stage& stage) {
    std::shared_ptr<MainWeb> app;
    switch (edition) {
        case platform::Edition::Android:
            app = std::make_shared<MainAndroid>(std::move(startInfo));
            break;
        case platform::Edition::IOS:
            app = std::make_shared<MainIOS>(std::move(startInfo));
            break;
        case platform::Edition::Web:
            app = std::make_shared<MainWeb>(std::move(startInfo));
            app->initialize();
            stage.addChild(app);
            return app;
    }
    // The stage must come first: MainApp::initialize() attaches its key and focus listeners only
    // when stage() is set.
    stage.addChild(app);
    app->initialize();
    return app;
}

}  // namespace games
