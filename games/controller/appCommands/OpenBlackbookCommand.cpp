#include "games/controller/appCommands/OpenBlackbookCommand.h"

namespace games {

void OpenBlackbookCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
