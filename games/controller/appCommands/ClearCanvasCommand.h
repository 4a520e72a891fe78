#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "CLEAR_CANVAS": drops the bombing and picture of the current spot.
class ClearCanvasCommand : public corelib::BaseCommand {
public:
    ClearCanvasCommand() { log = platform::Logger("games.controller.appCommands::ClearCanvasCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
