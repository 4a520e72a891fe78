#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "OPEN_CAREER": chooses the career spot group and the hardcore flag, then opens the spot menu.
class OpenCareerCommand : public corelib::BaseCommand {
public:
    OpenCareerCommand() { log = platform::Logger("games.controller.appCommands::OpenCareerCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
