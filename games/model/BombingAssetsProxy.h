#pragma once

#include <string>

#include "games/model/AssetsProxy.h"
#include "games/consts/AppConsts.h"

namespace games {

// Registered as "BOMBING_ASSETS_PROXY": loads the pictures of replayed bombings.
class BombingAssetsProxy : public AssetsProxy {
public:
    BombingAssetsProxy() : AssetsProxy(AppConsts::BOMBING_ASSETS_PROXY) { log = platform::Logger("games.model::BombingAssetsProxy"); }
};

}  // namespace games
