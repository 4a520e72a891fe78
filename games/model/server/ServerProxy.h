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
    void setStartInfo(platform::StartInfo info) {
        startInfo_ = std::move(info);
        token_ = startInfo_.parameter("token").value_or("");  // the page's token, until a login gives one
    }
    const platform::StartInfo& startInfo() const { return startInfo_; }
    // The auth token of the login or the page; empty when there is none.
    const std::string& token() const { return token_; }
    void setToken(std::string token) { token_ = std::move(token); }

    // The account side as the screens read it.
    struct LoginData {
        std::string username;
        std::string password;
    };
    const std::string& username() const { return username_; }
    void setUsername(std::string username) { username_ = std::move(username); }
    // Signed in: a name was entered or a login succeeded.
    bool isLoggedIn() const { return loggedIn_; }
    void setLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }
    void saveLoginData(const std::string& username, const std::string& password = "") {
        loginData_ = LoginData{username, password};
    }
    // The stored login; none when no name is stored.
    std::optional<LoginData> getLoginData() const {
        if (!loginData_ || loginData_->username.empty()) return std::nullopt;
        return loginData_;
    }

private:
    platform::StartInfo startInfo_;
    std::string token_;
    std::string username_;
    bool loggedIn_ = false;
    std::optional<LoginData> loginData_;
};

}  // namespace games
