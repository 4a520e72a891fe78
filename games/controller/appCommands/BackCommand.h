#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "BACK_BUTTON_CLICK": the one back rule, by the current screen id.
class BackCommand : public corelib::BaseCommand {
public:
    BackCommand() { log = platform::Logger("games.controller.appCommands::BackCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
