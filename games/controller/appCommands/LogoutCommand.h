#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "LOGOUT": logs out and opens the welcome screen.
class LogoutCommand : public corelib::BaseCommand {
public:
    LogoutCommand() { log = platform::Logger("games.controller.appCommands::LogoutCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
