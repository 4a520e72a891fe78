#include "games/controller/appCommands/WelcomeCommand.h"

namespace games {

void WelcomeCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
