#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseProxy.h"
#include "platform/system/StartInfo.h"
#include "games/consts/AppConsts.h"

namespace games {

class BombingVO;

// Registered as "SERVER_PROXY": the server model: the writer's login state, the account requests, uploads and the device store.
class ServerProxy : public corelib::BaseProxy {
public:
    ServerProxy() : BaseProxy(AppConsts::SERVER_PROXY) { log = platform::Logger("games.model.server::ServerProxy"); }

    // The program's start information, handed over before registration.
    void setStartInfo(platform::StartInfo info) { startInfo_ = std::move(info); }
    const platform::StartInfo& startInfo() const { return startInfo_; }

    // The auth token; none before a login gave one.
    const std::optional<std::string>& token() const { return token_; }
    void setToken(std::optional<std::string> token) { token_ = std::move(token); }

    // The device store's bombings, newest first; empty in the web edition.
    virtual std::vector<std::shared_ptr<BombingVO>> getLocalSavedBombings() const { return {}; }

private:
    platform::StartInfo startInfo_;
    std::optional<std::string> token_;
};

}  // namespace games
