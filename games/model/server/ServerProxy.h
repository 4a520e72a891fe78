#pragma once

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
    void setStartInfo(platform::StartInfo info) {
        startInfo_ = std::move(info);
        token_ = startInfo_.parameter("token").value_or("");  // the page's token, until a login gives one
    }
    const platform::StartInfo& startInfo() const { return startInfo_; }
    // The auth token of the login or the page; empty when there is none.
    const std::string& token() const { return token_; }
    void setToken(std::string token) { token_ = std::move(token); }

private:
    platform::StartInfo startInfo_;
    std::string token_;
};

}  // namespace games
