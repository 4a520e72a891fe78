#pragma once

#include <memory>
#include <optional>
#include <string>

#include "coreLib/baseClasses/BaseProxy.h"
#include "platform/system/StartInfo.h"
#include "games/consts/AppConsts.h"

namespace games {

class SaveImageVO;

// Registered as "SERVER_PROXY": the server model: the writer's login state, the account requests, uploads and the device store.
class ServerProxy : public corelib::BaseProxy {
public:
    ServerProxy() : BaseProxy(AppConsts::SERVER_PROXY) { log = platform::Logger("games.model.server::ServerProxy"); }

    // The program's start information, handed over before registration.
    void setStartInfo(platform::StartInfo info) { startInfo_ = std::move(info); }
    const platform::StartInfo& startInfo() const { return startInfo_; }

    // The login state as the save run reads and the name entry writes it.
    const std::string& username() const { return username_; }
    void setUsername(std::string username) { username_ = std::move(username); }
    // Signed in: a name was entered or a login succeeded.
    bool isLoggedIn() const { return loggedIn_; }
    void setLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }
    // The auth token; none when the page gave none and no login returned one.
    const std::optional<std::string>& token() const { return token_; }
    void setToken(std::optional<std::string> token) { token_ = std::move(token); }

    // The save type of the next save: "local", "online" or "onlinePublish".
    const std::string& saveType() const { return saveType_; }
    void setSaveType(std::string saveType) { saveType_ = std::move(saveType); }
    // Saves the record by the save type, answering "SAVE_IMAGE_SUCCESS" or "SAVE_IMAGE_ERROR".
    void saveImage(std::shared_ptr<SaveImageVO> saveImageVO) { saveImageVO_ = std::move(saveImageVO); }
    // The record of the save in progress.
    const std::shared_ptr<SaveImageVO>& saveImageVO() const { return saveImageVO_; }

private:
    platform::StartInfo startInfo_;
    std::string username_;
    bool loggedIn_ = false;
    std::optional<std::string> token_;
    std::string saveType_ = AppConsts::SAVE_TYPE_ONLINE;
    std::shared_ptr<SaveImageVO> saveImageVO_;
};

}  // namespace games
