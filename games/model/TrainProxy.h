#pragma once

#include <string>

#include "games/model/AssetsProxy.h"
#include "games/consts/AppConsts.h"

namespace games {

// Registered as "TRAIN_PROXY": loads the train and scene packages of the spots.
class TrainProxy : public AssetsProxy {
public:
    TrainProxy() : AssetsProxy(AppConsts::TRAIN_PROXY) { log = platform::Logger("games.model::TrainProxy"); }
};

}  // namespace games
