/*
 * Hands the notification's type to the sound model as the sound's name; without that model the
 * request is dropped with just the trace line.
 */
#include "games/controller/appCommands/PlaySoundCommand.h"

#include "games/consts/AppConsts.h"
#include "games/model/SoundProxy.h"
#include "platform/mvc/Facade.h"

namespace games {

void PlaySoundCommand::execute(const platform::Notification& note) {
    log.trace("execute {0}", note.name());
    if (auto sound = facade()->retrieveProxy<SoundProxy>(AppConsts::SOUND_PROXY))
        sound->playGameSound(note.type());
}

}  // namespace games
