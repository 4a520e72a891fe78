#include "games/controller/appCommands/EnterUsernameCommand.h"

namespace games {

void EnterUsernameCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
