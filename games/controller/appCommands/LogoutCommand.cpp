#include "games/controller/appCommands/LogoutCommand.h"

namespace games {

void LogoutCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
