#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "ENTER_USERNAME": starts under a writer name without server login.
class EnterUsernameCommand : public corelib::BaseCommand {
public:
    EnterUsernameCommand() { log = platform::Logger("games.controller.appCommands::EnterUsernameCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
