#include "games/controller/appCommands/PreparePaintCommand.h"

namespace games {

void PreparePaintCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
