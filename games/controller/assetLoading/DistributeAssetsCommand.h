#pragma once

#include "platform/mvc/Command.h"
#include "platform/log/Logger.h"

namespace games {

// On "DISTRIBUTE_ASSETS_COMMAND": builds every other screen with its mediator and routes the start.
class DistributeAssetsCommand : public platform::SimpleCommand {
public:
    void execute(const platform::Notification& note) override;

private:
    platform::Logger log{"games.controller.assetLoading::DistributeAssetsCommand"};
};

}  // namespace games
