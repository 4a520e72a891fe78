#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "RATE_BOMBING": rates a bombing.
class RateBombingCommand : public corelib::BaseCommand {
public:
    RateBombingCommand() { log = platform::Logger("games.controller.appCommands::RateBombingCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
