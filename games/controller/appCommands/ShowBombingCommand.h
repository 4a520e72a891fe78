#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "SHOW_BOMBING" (body: a std::shared_ptr<BombingVO>, or none for the current bombing): replays one
// bombing on its local spot, loading the spot's train first when it is not in yet.
class ShowBombingCommand : public corelib::BaseCommand {
public:
    ShowBombingCommand() { log = platform::Logger("games.controller.appCommands::ShowBombingCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
