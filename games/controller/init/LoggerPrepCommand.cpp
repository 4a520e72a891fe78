#include "games/controller/init/LoggerPrepCommand.h"

namespace games {

void LoggerPrepCommand::execute(const platform::Notification& note) { log.trace("init Logger!"); }

}  // namespace games
