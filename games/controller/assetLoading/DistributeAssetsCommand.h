#pragma once

#include "games/controller/assetloading/DistributeAssetsCommandBase.h"

namespace games {

// On "DISTRIBUTE_ASSETS_COMMAND": the start routing of the game, which keeps the base's screens as
// they are.
class DistributeAssetsCommand : public DistributeAssetsCommandBase {
public:
    DistributeAssetsCommand() {
        log = platform::Logger("games.controller.assetLoading::DistributeAssetsCommand");
    }
};

}  // namespace games
