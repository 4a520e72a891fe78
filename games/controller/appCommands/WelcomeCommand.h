#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "CHECK_WELCOME_COMMAND": the start-up login decision.
class WelcomeCommand : public corelib::BaseCommand {
public:
    WelcomeCommand() { log = platform::Logger("games.controller.appCommands::WelcomeCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
