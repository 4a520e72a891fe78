#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "EDIT_BOMBING": puts a bombing or a given spot on the current spot and sends "preparePaint".
class EditBombingCommand : public corelib::BaseCommand {
public:
    EditBombingCommand() { log = platform::Logger("games.controller.appCommands::EditBombingCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
