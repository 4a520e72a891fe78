#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "SHARE": opens the social network's share page.
class ShareCommand : public corelib::BaseCommand {
public:
    ShareCommand() { log = platform::Logger("games.controller.appCommands::ShareCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
