#include "games/controller/appCommands/LoginCommand.h"

namespace games {

void LoginCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
