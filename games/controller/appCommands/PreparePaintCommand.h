#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "PREPARE_PAINT": makes sure the current spot's train is loaded, then sends "START_PAINT".
class PreparePaintCommand : public corelib::BaseCommand {
public:
    PreparePaintCommand() { log = platform::Logger("games.controller.appCommands::PreparePaintCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
