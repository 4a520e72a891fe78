#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "preparePaint": sends "START_PAINT" at once when the current spot's train is loaded; otherwise
// shows the wait message and a second later asks the train loader for it ("loadTrains", body the train
// id as std::vector<std::string>) with "START_PAINT" as the follow-up.
class PreparePaintCommand : public corelib::BaseCommand {
public:
    PreparePaintCommand() { log = platform::Logger("games.controller.appCommands::PreparePaintCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
