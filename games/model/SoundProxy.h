#pragma once

#include <string>

#include "coreLib/baseClasses/BaseProxy.h"
#include "games/consts/AppConsts.h"

namespace games {

// Registered as "SOUND_PROXY": the music playlist with its cross-fades and the game sounds.
class SoundProxy : public corelib::BaseProxy {
public:
    SoundProxy() : BaseProxy(AppConsts::SOUND_PROXY) { log = platform::Logger("games.model::SoundProxy"); }
};

}  // namespace games
