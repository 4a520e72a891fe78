#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseProxy.h"
#include "games/consts/AppConsts.h"
#include "games/model/server/ImageSaver.h"
#include "platform/system/StartInfo.h"

namespace platform {
class KeyValueStore;
}

namespace games {

class BombingVO;
class ConfigProxy;
class ILocalImageSaver;
class ImageServerEvent;
class JsonService;
class JsonServiceEvent;
class LoginService;
class LoginServiceEvent;
class SaveImageVO;

// Registered as "SERVER_PROXY": the server model. It owns the writer's login state (name, password,
// auth token, the signed-in flag; the logged-in-on-server flag is AppConsts::isLoggedIn), the stored
// login, the account requests, the two uploads of a save, delete and rate, and, in the phone
// editions, the device store. Outcomes are notifications (names of AppConsts):
//   "LOGOUT_ERROR" (type "ERROR_NO_CONNECTION"), "loginSuccess" / "registerSuccess" (type: the
//   writer name), "loginError" (type: a result code or the server's message), "registerError"
//   (body: the answer's error object as nlohmann::json, or none), "showLoginDialog",
//   "SAVE_IMAGE_SUCCESS", "SAVE_IMAGE_ERROR" (body: nlohmann::json, the failed upload's data),
//   "RATE_BOMBING_SUCCESS" (body: std::shared_ptr<BombingVO>).
// The password and the token are never logged.
class ServerProxy : public corelib::BaseProxy {
public:
    struct LoginData {
        std::string username;
        std::string password;
    };

    // The entry of the platform's SecretStore that holds the stored login's password.
    static constexpr const char* PASSWORD_SECRET = "murovant.login.password";

    ServerProxy();
    ~ServerProxy() override;

    // The program's start information, handed over before registration.
    void setStartInfo(platform::StartInfo info) { startInfo_ = std::move(info); }
    const platform::StartInfo& startInfo() const { return startInfo_; }

    void onRegister() override;

    // --- Account ---
    const std::string& username() const { return username_; }
    void setUsername(std::string username) { username_ = std::move(username); }
    const std::string& password() const { return password_; }
    void setPassword(std::string password) { password_ = std::move(password); }
    // The auth token: the start parameter "token" at first, then every login answer's.
    const std::optional<std::string>& token() const { return token_; }
    void setToken(std::optional<std::string> token) { token_ = std::move(token); }
    // The token as the requests send it: "null" when there is none.
    std::string tokenOrNull() const { return token_.value_or("null"); }

    // Signed in: a name was entered or a login succeeded. setLoggedIn leaves AppConsts::isLoggedIn.
    bool isLoggedIn() const { return isLoggedIn_; }
    void setLoggedIn(bool loggedIn) { isLoggedIn_ = loggedIn; }
    bool hasRegistered() const { return hasRegistered_; }

    // Stores the login, then sends the login request. Only logout(true) calls it.
    void login(const std::string& username, const std::string& password);
    // Signs out at once; the logout request follows, then (loginAfterLogout) the login with the
    // current name and password. A failed logout sends "LOGOUT_ERROR" unless silentLogout.
    void logout(bool loginAfterLogout = false, bool silentLogout = false);
    // "register" is a keyword in C++: the registration request. Nothing is stored before the server
    // accepts it.
    void registerUser(const std::string& username, const std::string& email, const std::string& password,
                      const std::string& passwordConfirmation);

    // The name scrambled under "username" of the local store, the password in the SecretStore (an
    // earlier version's scrambled "password" key is read while the SecretStore holds none; every
    // save writes null there).
    void saveLoginData(const std::string& username, const std::string& password = "");
    // The stored login; none when no name is stored.
    std::optional<LoginData> getLoginData() const;

    // --- Bombings ---
    void setSaveType(const std::string& saveType) { saveType_ = saveType; }
    const std::string& saveType() const { return saveType_; }
    // Saves by the save type: on the device ("local"), or by the two uploads with a device copy in
    // the phone editions. The record's id changes to the one the bombing is saved under. Virtual so
    // that the save run can be checked up to its hand-over.
    virtual void saveImage(std::shared_ptr<SaveImageVO> saveImageVO);
    // On the server when the bombing came from there; on the device in the phone editions.
    void deleteBombing(const BombingVO& bombing);
    // Runs the call once every delete on the server asked for so far has its answer or its failure
    // (at once when none is on the way). Requests go out side by side, so a list of the writer's
    // bombings asked for right after a delete could be answered before it, deleted bombing included.
    void afterDeletes(std::function<void()> call);
    void rateBombing(const BombingVO& bombing);
    // The device store's bombings, newest first; empty in the web edition. Virtual so that the
    // galleries can be checked with a given device list.
    virtual std::vector<std::shared_ptr<BombingVO>> getLocalSavedBombings();
    // The device store; null in the web edition.
    ILocalImageSaver* localSaver() const { return localSaver_.get(); }

private:
    void replaceLoginService();
    void onLoginAnswer(const LoginServiceEvent& event);
    void onRegisterAnswer(const JsonServiceEvent& event);
    void onPaintLayerSaved(const ImageServerEvent& event);
    void onMixedSaved(const ImageServerEvent& event);
    void onUploadFailed(const ImageServerEvent& event);
    void keepDeviceCopy(bool savedOnServer);
    // A request object that lives until its answer has come.
    std::shared_ptr<JsonService> oneTimeService(std::function<void(const JsonServiceEvent&)> onAnswer);
    std::shared_ptr<platform::KeyValueStore> localStore() const;

    platform::StartInfo startInfo_;
    std::shared_ptr<ConfigProxy> config_;

    std::string username_;
    std::string password_;
    std::optional<std::string> token_;
    bool isLoggedIn_ = false;
    bool hasRegistered_ = false;
    bool loginAfterLogout_ = false;
    bool silentLogout_ = false;
    std::shared_ptr<LoginService> loginService_;
    std::shared_ptr<JsonService> logoutService_;
    std::shared_ptr<JsonService> registerService_;

    std::string saveType_ = AppConsts::SAVE_TYPE_ONLINE;
    std::shared_ptr<SaveImageVO> saveRecord_;
    std::int32_t localSavedBombingId_ = 0;
    std::shared_ptr<ImageSaver::Parameters> uploadParameters_;
    std::shared_ptr<ImageSaver> imageSaver_;
    std::shared_ptr<ImageSaver> imageMixedSaver_;
    std::unique_ptr<ILocalImageSaver> localSaver_;
    std::vector<std::shared_ptr<JsonService>> pending_;
    int deletesOnTheWay_ = 0;
    std::vector<std::function<void()>> afterDeletes_;
};

}  // namespace games
