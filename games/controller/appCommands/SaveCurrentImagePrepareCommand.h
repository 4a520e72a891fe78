#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "SAVE_CURRENT_IMAGE_PREPARE": records the save type.
class SaveCurrentImagePrepareCommand : public corelib::BaseCommand {
public:
    SaveCurrentImagePrepareCommand() {
        log = platform::Logger("games.controller.appCommands::SaveCurrentImagePrepareCommand");
    }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
