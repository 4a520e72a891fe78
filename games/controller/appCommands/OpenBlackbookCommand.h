#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "OPEN_BLACKBOOK": loads a page of the writer's own bombings.
class OpenBlackbookCommand : public corelib::BaseCommand {
public:
    OpenBlackbookCommand() { log = platform::Logger("games.controller.appCommands::OpenBlackbookCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
