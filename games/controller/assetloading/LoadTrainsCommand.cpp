#include "games/controller/assetloading/LoadTrainsCommand.h"

namespace games {

void LoadTrainsCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
