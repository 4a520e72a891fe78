#include "games/controller/appCommands/DeleteBombingCommand.h"

namespace games {

void DeleteBombingCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
