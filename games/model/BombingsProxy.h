#pragma once

#include <memory>
#include <string>

#include "coreLib/baseClasses/BaseProxy.h"
#include "games/consts/AppConsts.h"

namespace games {

class BombingVO;

// Registered as "BOMBINGS_PROXY": the gallery pages and the writer's own bombings.
class BombingsProxy : public corelib::BaseProxy {
public:
    BombingsProxy() : BaseProxy(AppConsts::BOMBINGS_PROXY) { log = platform::Logger("games.model::BombingsProxy"); }

    // The bombing shown or replayed now; null while there is none.
    std::shared_ptr<BombingVO> getCurrentBombing() const { return nullptr; }
};

}  // namespace games
