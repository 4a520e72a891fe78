#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "playMovieFromHallOfFame" (body: a std::shared_ptr<BombingPageVO>, or none for the page asked
// last): replays the whole page, loading the spots' trains and the bombings' pictures first when
// they are not in yet.
class PlayMovieFromHallOfFameCommand : public corelib::BaseCommand {
public:
    PlayMovieFromHallOfFameCommand() {
        log = platform::Logger("games.controller.appCommands::PlayMovieFromHallOfFameCommand");
    }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
