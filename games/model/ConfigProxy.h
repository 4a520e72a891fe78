#pragma once

#include <string>

#include "coreLib/baseClasses/BaseProxy.h"
#include "platform/system/StartInfo.h"
#include "games/consts/AppConsts.h"

namespace games {

// Registered as "CONFIG_PROXY": the configuration model: the configuration file, the start parameters and modes, spots and trains, the screen ids.
class ConfigProxy : public corelib::BaseProxy {
public:
    ConfigProxy() : BaseProxy(AppConsts::CONFIG_PROXY) { log = platform::Logger("games.model::ConfigProxy"); }

    // The program's start information, handed over before registration.
    void setStartInfo(platform::StartInfo info) { startInfo_ = std::move(info); }
    const platform::StartInfo& startInfo() const { return startInfo_; }

private:
    platform::StartInfo startInfo_;
};

}  // namespace games
