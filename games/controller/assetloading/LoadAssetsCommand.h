#pragma once

#include "platform/mvc/Command.h"
#include "platform/log/Logger.h"

namespace games {

// On "LOAD_ASSETS": loads the configuration file, the asset packages and the pictures of supplied bombings in one weighted batch.
class LoadAssetsCommand : public platform::SimpleCommand {
public:
    void execute(const platform::Notification& note) override;

private:
    platform::Logger log{"games.controller.assetloading::LoadAssetsCommand"};
};

}  // namespace games
