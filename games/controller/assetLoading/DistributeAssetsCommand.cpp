/*
 * Writes the name of the received notification to the trace log.
 */
#include "games/controller/assetLoading/DistributeAssetsCommand.h"

namespace games {

void DistributeAssetsCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
