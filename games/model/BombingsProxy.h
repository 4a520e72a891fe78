#pragma once

#include <string>

#include "coreLib/baseClasses/BaseProxy.h"
#include "games/consts/AppConsts.h"

namespace games {

// Registered as "BOMBINGS_PROXY": the gallery pages and the writer's own bombings.
class BombingsProxy : public corelib::BaseProxy {
public:
    BombingsProxy() : BaseProxy(AppConsts::BOMBINGS_PROXY) { log = platform::Logger("games.model::BombingsProxy"); }
};

}  // namespace games
