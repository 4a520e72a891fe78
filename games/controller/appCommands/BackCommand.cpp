#include "games/controller/appCommands/BackCommand.h"

namespace games {

void BackCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
