#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "REGISTER": sends a registration to the server.
class RegisterCommand : public corelib::BaseCommand {
public:
    RegisterCommand() { log = platform::Logger("games.controller.appCommands::RegisterCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
