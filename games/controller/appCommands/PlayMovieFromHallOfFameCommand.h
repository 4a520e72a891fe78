#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "PLAY_MOVIE_FROM_HALL_OF_FAME": replays a page of bombings, loading trains and pictures first if needed.
class PlayMovieFromHallOfFameCommand : public corelib::BaseCommand {
public:
    PlayMovieFromHallOfFameCommand() { log = platform::Logger("games.controller.appCommands::PlayMovieFromHallOfFameCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
