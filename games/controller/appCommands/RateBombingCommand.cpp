#include "games/controller/appCommands/RateBombingCommand.h"

namespace games {

void RateBombingCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
