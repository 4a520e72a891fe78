#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "LOGIN": logs the writer in on the server.
class LoginCommand : public corelib::BaseCommand {
public:
    LoginCommand() { log = platform::Logger("games.controller.appCommands::LoginCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
