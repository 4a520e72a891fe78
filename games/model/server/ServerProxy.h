#pragma once

#include <optional>
#include <string>

#include "coreLib/baseClasses/BaseProxy.h"
#include "platform/system/StartInfo.h"
#include "games/consts/AppConsts.h"

namespace games {

// Registered as "SERVER_PROXY": the server model: the writer's login state, the account requests, uploads and the device store.
class ServerProxy : public corelib::BaseProxy {
public:
    ServerProxy() : BaseProxy(AppConsts::SERVER_PROXY) { log = platform::Logger("games.model.server::ServerProxy"); }

    // The program's start information, handed over before registration.
    void setStartInfo(platform::StartInfo info) { startInfo_ = std::move(info); }
    const platform::StartInfo& startInfo() const { return startInfo_; }
    // The auth token; none when there is none.
    std::optional<std::string> token() const { return startInfo_.parameter("token"); }

private:
    platform::StartInfo startInfo_;
};

}  // namespace games
