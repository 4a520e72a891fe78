#include "games/controller/assetloading/LoadAssetsCommand.h"

namespace games {

void LoadAssetsCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
