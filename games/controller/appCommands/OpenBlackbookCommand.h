#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "openBlackbook" (body: the page number as int, or none from the main menu): without a page it
// reloads the writer's bombings under the wait box; with one it announces that page when it is cached.
class OpenBlackbookCommand : public corelib::BaseCommand {
public:
    OpenBlackbookCommand() { log = platform::Logger("games.controller.appCommands::OpenBlackbookCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
