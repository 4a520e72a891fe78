#include "games/controller/assetloading/LoadAssetsSuccessCommand.h"

namespace games {

void LoadAssetsSuccessCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
