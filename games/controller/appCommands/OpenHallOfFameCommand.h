#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "OPEN_HALL_OF_FAME": loads a page of a hall-of-fame gallery.
class OpenHallOfFameCommand : public corelib::BaseCommand {
public:
    OpenHallOfFameCommand() { log = platform::Logger("games.controller.appCommands::OpenHallOfFameCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
