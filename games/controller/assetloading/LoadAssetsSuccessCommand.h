#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "ASSETS_LOADED": hands the configuration to its model and goes on to the start routing; in the
// replay mode the supplied bombings' trains are loaded first.
class LoadAssetsSuccessCommand : public corelib::BaseCommand {
public:
    LoadAssetsSuccessCommand() {
        log = platform::Logger("games.controller.assetloading::LoadAssetsSuccessCommand");
    }

    void execute(const platform::Notification& note) override;
};

}  // namespace games
