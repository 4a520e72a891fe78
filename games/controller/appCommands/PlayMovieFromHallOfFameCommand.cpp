#include "games/controller/appCommands/PlayMovieFromHallOfFameCommand.h"

namespace games {

void PlayMovieFromHallOfFameCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
