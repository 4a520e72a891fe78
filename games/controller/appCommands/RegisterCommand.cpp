#include "games/controller/appCommands/RegisterCommand.h"

namespace games {

void RegisterCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
