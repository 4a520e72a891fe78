#pragma once

#include "platform/mvc/Command.h"
#include "platform/log/Logger.h"

namespace games {

// On "ASSETS_LOADED": hands the configuration to its model and goes on to the start routing.
class LoadAssetsSuccessCommand : public platform::SimpleCommand {
public:
    void execute(const platform::Notification& note) override;

private:
    platform::Logger log{"games.controller.assetloading::LoadAssetsSuccessCommand"};
};

}  // namespace games
