#pragma once

#include <string>

#include "coreLib/baseClasses/BaseProxy.h"
#include "games/consts/AppConsts.h"

namespace games {

// Registered as "APP_STATS_PROXY": counts the program's starts in the local store.
class AppStatsProxy : public corelib::BaseProxy {
public:
    AppStatsProxy() : BaseProxy(AppConsts::APP_STATS_PROXY) { log = platform::Logger("games.model::AppStatsProxy"); }
};

}  // namespace games
