#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "PLAY_GAME_SOUND": plays the game sound named by the type.
class PlaySoundCommand : public corelib::BaseCommand {
public:
    PlaySoundCommand() { log = platform::Logger("games.controller.appCommands::PlaySoundCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
