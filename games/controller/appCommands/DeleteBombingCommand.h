#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "DELETE_BOMBING": deletes one bombing.
class DeleteBombingCommand : public corelib::BaseCommand {
public:
    DeleteBombingCommand() { log = platform::Logger("games.controller.appCommands::DeleteBombingCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
