#include "games/controller/appCommands/ShareCommand.h"

namespace games {

void ShareCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
