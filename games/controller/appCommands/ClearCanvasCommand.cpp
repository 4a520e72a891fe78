#include "games/controller/appCommands/ClearCanvasCommand.h"

namespace games {

void ClearCanvasCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
