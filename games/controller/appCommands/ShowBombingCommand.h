#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "SHOW_BOMBING": replays one bombing on its spot, loading the spot's train first if needed.
class ShowBombingCommand : public corelib::BaseCommand {
public:
    ShowBombingCommand() { log = platform::Logger("games.controller.appCommands::ShowBombingCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
