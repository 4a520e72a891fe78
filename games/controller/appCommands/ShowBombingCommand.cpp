#include "games/controller/appCommands/ShowBombingCommand.h"

namespace games {

void ShowBombingCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
