#pragma once

#include "platform/mvc/Command.h"
#include "platform/log/Logger.h"

namespace games {

// On "LOAD_TRAINS": loads the train packages of the given spots, then sends the follow-up notification named by the type.
class LoadTrainsCommand : public platform::SimpleCommand {
public:
    void execute(const platform::Notification& note) override;

private:
    platform::Logger log{"games.controller.assetloading::LoadTrainsCommand"};
};

}  // namespace games
