#include "games/controller/appCommands/PlaySoundCommand.h"

namespace games {

void PlaySoundCommand::execute(const platform::Notification& note) { log.trace("execute {0}", note.name()); }

}  // namespace games
