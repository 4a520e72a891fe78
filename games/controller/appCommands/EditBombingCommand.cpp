#include "games/controller/appCommands/EditBombingCommand.h"

namespace games {

void EditBombingCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
