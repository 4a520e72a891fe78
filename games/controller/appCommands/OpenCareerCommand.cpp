#include "games/controller/appCommands/OpenCareerCommand.h"

namespace games {

void OpenCareerCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
