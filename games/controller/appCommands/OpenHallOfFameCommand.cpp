#include "games/controller/appCommands/OpenHallOfFameCommand.h"

namespace games {

void OpenHallOfFameCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
