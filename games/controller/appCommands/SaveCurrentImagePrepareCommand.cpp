#include "games/controller/appCommands/SaveCurrentImagePrepareCommand.h"

namespace games {

void SaveCurrentImagePrepareCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
