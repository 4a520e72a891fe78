#include "games/model/server/ServerProxy.h"

#include <utility>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "coreLib/utils/JsonValues.h"
#include "coreLib/utils/XORcipher.h"
#include "games/consts/T.h"
#include "games/model/ConfigProxy.h"
#include "games/model/server/ImageServerEvent.h"
#include "games/model/server/JsonService.h"
#include "games/model/server/JsonServiceEvent.h"
#include "games/model/server/LocalImageSaverApp.h"
#include "games/model/server/LoginService.h"
#include "games/model/server/LoginServiceEvent.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/SaveImageVO.h"
#include "games/model/vo/SpotVO.h"
#include "platform/core/Numbers.h"
#include "platform/core/Runtime.h"
#include "platform/core/Utf16.h"
#include "platform/mvc/Facade.h"
#include "platform/net/FormEncoding.h"
#include "platform/storage/LocalStorage.h"
#include "platform/storage/SecretStore.h"

namespace games {

namespace {

using corelib::JsonValues;
using nlohmann::json;

constexpr const char* kStoredUsername = "username";
constexpr const char* kStoredPassword = "password";
constexpr const char* kPlaceholderId = "%ID%";
// The start parameters that go into every upload as form fields.
constexpr const char* kUploadStartParameters[] = {"_blog_session", "authenticity_token", "battle_id"};

// The address with its first "%ID%" replaced by the id. The id names a path segment, so it goes in
// percent-encoded: an id from outside can't change which address is asked.
std::string withId(std::string url, const std::string& id) {
    // Only the first placeholder is replaced, and an address without one comes back unchanged. For
    // example "/b/%ID%/rate" with id "57" becomes "/b/57/rate".
    const std::size_t at = url.find(kPlaceholderId);
    if (at != std::string::npos)
        url.replace(at, std::char_traits<char>::length(kPlaceholderId),
                    platform::FormEncoding::percentEncode(id));
    return url;
}

// Reverses the encoding of saveLoginData: the cipher works on UTF-16 text, so the result is turned
// back into UTF-8. The value must hold text, which both callers check with isText() first.
std::string unscrambled(const platform::StoreValue& value) {
    return platform::toUtf8(corelib::XORcipher::decode(value.text()));
}

}  // namespace

ServerProxy::ServerProxy() : BaseProxy(AppConsts::SERVER_PROXY) {
    log = platform::Logger("games.model.server::ServerProxy");
    // A guest name until a login or setUsername replaces it: a draw of 0.1234 gives "Writer 1234".
    const double number = std::round(platform::Runtime::current().random().next() * 10000);
    username_ = "Writer " + std::to_string(static_cast<int>(number));
}

// Defined here because the header only forward-declares ILocalImageSaver, and the unique_ptr needs
// the complete type to delete it.
ServerProxy::~ServerProxy() = default;

// Sets up the state that depends on the facade and the start parameters. The listeners capture
// this, and the proxy owns the services they are attached to.
void ServerProxy::onRegister() {
    // Without a configuration the proxy still works through its calls, but with empty addresses
    // and without a device store.
    config_ = facade() ? facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY) : nullptr;
    if (!config_) log.error("no configuration model: the server addresses are empty");
    // A missing or empty parameter leaves token_ as it is, so a token given earlier through
    // setToken survives.
    const auto pageToken = startInfo_.parameter("token");
    if (pageToken && !pageToken->empty()) token_ = *pageToken;

    replaceLoginService();
    logoutService_ = std::make_shared<JsonService>();
    // The follow-up login waits for a successful logout answer. After a failed logout no login is
    // sent, even when loginAfterLogout was asked for.
    logoutService_->addEventListener<JsonServiceEvent>(JsonServiceEvent::SUCCESS, [this](JsonServiceEvent&) {
        if (loginAfterLogout_) login(username_, password_);
    });
    logoutService_->addEventListener<JsonServiceEvent>(JsonServiceEvent::ERROR, [this](JsonServiceEvent&) {
        log.trace("logout failed");
        if (!silentLogout_) sendNotification(AppConsts::LOGOUT_ERROR, {}, AppConsts::ERROR_NO_CONNECTION);
    });
    registerService_ = std::make_shared<JsonService>();
    for (const char* type : {JsonServiceEvent::SUCCESS, JsonServiceEvent::ERROR})
        registerService_->addEventListener<JsonServiceEvent>(
            type, [this](JsonServiceEvent& event) { onRegisterAnswer(event); });

    // Both savers share this one map, so the two uploads of a save carry the same start
    // parameters. Missing or empty ones are left out instead of being sent as empty fields.
    uploadParameters_ = std::make_shared<ImageSaver::Parameters>();
    for (const char* name : kUploadStartParameters) {
        const auto value = startInfo_.parameter(name);
        if (value && !value->empty()) (*uploadParameters_)[name] = *value;
    }
    imageSaver_ = std::make_shared<ImageSaver>(uploadParameters_);
    imageSaver_->addEventListener<ImageServerEvent>(
        ImageServerEvent::SAVE_SUCCESS, [this](ImageServerEvent& event) { onPaintLayerSaved(event); });
    imageSaver_->addEventListener<ImageServerEvent>(
        ImageServerEvent::SAVE_ERROR, [this](ImageServerEvent& event) { onUploadFailed(event); });
    imageMixedSaver_ = std::make_shared<ImageSaver>(uploadParameters_);
    // The second upload ends the save. The device copy is made before the notification goes out,
    // so listeners are told when both are done.
    imageMixedSaver_->addEventListener<ImageServerEvent>(ImageServerEvent::SAVE_SUCCESS,
                                                         [this](ImageServerEvent&) {
                                                             keepDeviceCopy(true);
                                                             sendNotification(AppConsts::SAVE_IMAGE_SUCCESS);
                                                         });
    imageMixedSaver_->addEventListener<ImageServerEvent>(
        ImageServerEvent::SAVE_ERROR, [this](ImageServerEvent& event) { onUploadFailed(event); });
    // This pointer decides whether there is a device store at all; the methods that use it test it
    // for null.
    if (config_ && config_->isMovieApp()) localSaver_ = std::make_unique<LocalImageSaverApp>();
}

// --- Account ---

void ServerProxy::replaceLoginService() {
    // A fresh service needs its own listeners. Letting go of the old one also discards the answer
    // of a login still under way.
    loginService_ = std::make_shared<LoginService>();
    for (const char* type : {LoginServiceEvent::LOGIN_SUCCESS, LoginServiceEvent::LOGIN_ERROR,
                             LoginServiceEvent::LOGIN_PASSWORD_ERROR, LoginServiceEvent::LOGIN_AUTH_ERROR})
        loginService_->addEventListener<LoginServiceEvent>(
            type, [this](LoginServiceEvent& event) { onLoginAnswer(event); });
}

// The logout listener passes username_ and password_ themselves, so these assignments may be
// self-assignments, which std::string allows.
void ServerProxy::login(const std::string& username, const std::string& password) {
    username_ = username;
    password_ = password;
    // Stored before the server has answered; a refusal in onLoginAnswer doesn't take it back.
    saveLoginData(username_, password_);
    log.info("login as {0}", username_);
    loginService_->login(config_ ? config_->loginUrl() : "", username_, password_);
}

void ServerProxy::logout(bool loginAfterLogout, bool silentLogout) {
    // The flags fall before the request is sent, so the writer counts as signed out whatever the
    // server answers. The name, password and token stay, since the follow-up login needs the first
    // two.
    isLoggedIn_ = false;
    AppConsts::isLoggedIn = false;
    loginAfterLogout_ = loginAfterLogout;
    silentLogout_ = silentLogout;
    // Without this, the late answer of an earlier login could set the flags to true again after
    // the logout.
    replaceLoginService();
    log.info("logout of {0}", username_);
    logoutService_->send(config_ ? config_->logoutUrl() : "");
}

// Handles the transport failures first, then judges the answer itself: only one with a token
// counts as a login.
void ServerProxy::onLoginAnswer(const LoginServiceEvent& event) {
    if (event.type() == LoginServiceEvent::LOGIN_PASSWORD_ERROR)
        return sendNotification(AppConsts::LOGIN_ERROR, {}, AppConsts::ERROR_WRONG_PASSWORD);
    if (event.type() == LoginServiceEvent::LOGIN_AUTH_ERROR)
        return sendNotification(AppConsts::LOGIN_ERROR, {}, AppConsts::ERROR_AUTH);
    if (event.type() != LoginServiceEvent::LOGIN_SUCCESS)
        return sendNotification(AppConsts::LOGIN_ERROR, {}, AppConsts::ERROR_NO_CONNECTION);

    // A missing answer becomes JSON null, so the lookups below have a value to work on.
    const json answer = event.data.value_or(json());
    // A refused login also drops a token the page gave.
    token_ = JsonValues::isTrue(answer, "token") ? std::optional(JsonValues::textOf(answer, "token"))
                                                 : std::nullopt;
    if (!token_) {
        // The server's own message goes out as the notification type, so receivers must expect
        // free text there besides the known codes.
        const std::string reason = JsonValues::isTrue(answer, "message")
                                       ? JsonValues::textOf(answer, "message")
                                       : AppConsts::ERROR_WRONG_PASSWORD;
        log.info("login of {0} refused", username_);
        return sendNotification(AppConsts::LOGIN_ERROR, {}, reason);
    }
    // Without a user object the name stays as typed.
    const auto user = answer.find("user");
    if (user != answer.end() && user->is_object() && JsonValues::isTrue(*user, "username"))
        username_ = JsonValues::textOf(*user, "username");
    // Both flags and the name are updated before the notification, so its listeners see the
    // finished login.
    isLoggedIn_ = true;
    AppConsts::isLoggedIn = true;
    log.info("logged in as {0}", username_);
    sendNotification(hasRegistered_ ? AppConsts::REGISTER_SUCCESS : AppConsts::LOGIN_SUCCESS, {}, username_);
}

void ServerProxy::registerUser(const std::string& username, const std::string& email,
                               const std::string& password, const std::string& passwordConfirmation) {
    // Kept in memory only, because onRegisterAnswer needs them to store the login once the server
    // has accepted it.
    username_ = username;
    password_ = password;
    log.info("register {0}", username_);
    registerService_->send(config_ ? config_->registerUrl() : "",
                           JsonService::Fields{{"user[username]", username},
                                               {"user[password]", password},
                                               {"user[password_confirmation]", passwordConfirmation},
                                               {"user[email]", email}});
}

void ServerProxy::onRegisterAnswer(const JsonServiceEvent& event) {
    // An answer that is no JSON object tells nothing about the account: it counts as a failure.
    if (event.type() != JsonServiceEvent::SUCCESS || !event.data || !event.data->is_object()) {
        log.info("registration of {0} failed", username_);
        return sendNotification(AppConsts::REGISTER_ERROR, {}, AppConsts::ERROR_NO_CONNECTION);
    }
    if (JsonValues::isTrue(*event.data, "error")) {
        log.info("registration of {0} refused", username_);
        // The parentheses matter: they copy the error value, while braces could wrap it in an
        // array. isTrue has already shown that the key exists, so find() can be dereferenced.
        return sendNotification(AppConsts::REGISTER_ERROR, json(*event.data->find("error")),
                                AppConsts::ERROR_WRONG_PASSWORD);
    }
    // Registration does not sign the writer in. The flag makes a later successful login report
    // REGISTER_SUCCESS instead of LOGIN_SUCCESS.
    hasRegistered_ = true;
    saveLoginData(username_, password_);
    sendNotification(AppConsts::SHOW_INFO_MESSEAGE,
                     std::make_shared<InfoMessageVO>(T::REGISTER_SUCCESS_MESSAGE, true, true, true));
    sendNotification(AppConsts::SHOW_LOGIN_DIALOG);
}

// Null when the Runtime offers no LocalStorage, so callers have to check the result.
std::shared_ptr<platform::KeyValueStore> ServerProxy::localStore() const {
    auto* storage = platform::Runtime::current().find<platform::LocalStorage>();
    return storage ? storage->open(AppConsts::SO_NAME, "/") : nullptr;
}

void ServerProxy::saveLoginData(const std::string& username, const std::string& password) {
    auto* secrets = platform::Runtime::current().find<platform::SecretStore>();
    std::string error;
    // The password and the name are stored independently: a missing or failing SecretStore is only
    // logged, and the name is still written below.
    if (!secrets)
        log.warn("no protected storage for secrets: the password is not stored");
    else if (!secrets->save(PASSWORD_SECRET, password, error))
        log.error("the password could not be stored: {0}", error);
    const auto store = localStore();
    if (!store) {
        log.error("no local store: the login is not stored");
        return;
    }
    store->set(kStoredUsername, corelib::XORcipher::encode(platform::fromUtf8(username)));
    // getLoginData falls back to this key when no secret is found, so a leftover value would be
    // paired with the new name.
    store->set(kStoredPassword, nullptr);
    if (!store->flush()) log.error("can't flush shared object");
}

std::optional<ServerProxy::LoginData> ServerProxy::getLoginData() const {
    const auto store = localStore();
    if (!store) return std::nullopt;
    // The stored name decides whether there is a login. A name without a password is still
    // returned, with an empty password.
    const platform::StoreValue& name = store->get(kStoredUsername);
    if (!name.isText() || name.text().empty()) return std::nullopt;
    LoginData data{unscrambled(name), ""};
    auto* secrets = platform::Runtime::current().find<platform::SecretStore>();
    const std::optional<std::string> secret = secrets ? secrets->load(PASSWORD_SECRET) : std::nullopt;
    const platform::StoreValue& legacy = store->get(kStoredPassword);
    // A secret that was found wins even when it is empty; the old key is read only when there is
    // none.
    if (secret)
        data.password = *secret;
    else if (legacy.isText())
        data.password = unscrambled(legacy);
    return data;
}

// --- Bombings ---

void ServerProxy::saveImage(std::shared_ptr<SaveImageVO> saveImageVO) {
    // The uploads answer later, so the record is held in a member for their handlers. The next
    // save replaces it.
    saveRecord_ = std::move(saveImageVO);
    localSavedBombingId_ = 0;
    if (!saveRecord_) {
        log.error("saveImage without a save record");
        return;
    }
    if (saveType_ == AppConsts::SAVE_TYPE_LOCAL) {
        keepDeviceCopy(false);
        sendNotification(AppConsts::SAVE_IMAGE_SUCCESS);
        return;
    }
    // Of the types that reach this point, only the publishing one shows the picture in the
    // gallery.
    const bool hideInGallery = saveType_ != AppConsts::SAVE_TYPE_ONLINE_PUBLISH;
    std::int32_t id = saveRecord_->id;
    // A negative id marks a bombing known only to the device. With id -3, the upload sends 0 and
    // -3 is remembered; when the server answers 57, keepDeviceCopy removes record "-3" and saves
    // the picture under 57. If the upload fails, the record keeps -3 and is saved under it again.
    if (id < 0) {
        localSavedBombingId_ = id;
        id = 0;
    }
    const SpotVO* spot = saveRecord_->spotVO.get();
    if (!spot || !saveRecord_->image) {
        // Even a save that can't be uploaded keeps its device copy, and the error carries an empty
        // JSON object because no server answer exists.
        log.error("the save record lacks its spot or its paint layer: nothing is uploaded");
        keepDeviceCopy(false);
        sendNotification(AppConsts::SAVE_IMAGE_ERROR, json::object());
        return;
    }
    log.info("upload of the paint layer, id {0}", id);
    imageSaver_->saveImage(config_ ? config_->saveBombingsUrl() : "", *saveRecord_->image, token_, spot->id,
                           username_, "", id, AppConsts::isApp, hideInGallery, spot->isHardcore);
}

void ServerProxy::onPaintLayerSaved(const ImageServerEvent& event) {
    if (!saveRecord_) return;
    // Must come before the second upload, which sends this id to tie the composite to the paint
    // layer. An answer with id "57" sets the record's id to 57.
    saveRecord_->id = platform::toInt32(platform::parseNumber(JsonValues::textOf(event.data, "id")));
    const SpotVO* spot = saveRecord_->spotVO.get();
    if (!spot || !saveRecord_->imageMixed) {
        log.error("the save record lacks its spot or its composite: the second upload is not sent");
        // The paint layer is already on the server here, but the save is incomplete: the device
        // copy gets the server's id and is marked as not saved there.
        keepDeviceCopy(false);
        sendNotification(AppConsts::SAVE_IMAGE_ERROR, json::object());
        return;
    }
    log.info("upload of the composite, id {0}", saveRecord_->id);
    imageMixedSaver_->saveImage(config_ ? config_->saveBombingMixedUrl() : "", *saveRecord_->imageMixed,
                                token_, spot->id, saveRecord_->username, saveRecord_->title, saveRecord_->id);
}

// Serves both savers. After a failed first upload the record still has its old id, after a failed
// second one the id from the server.
void ServerProxy::onUploadFailed(const ImageServerEvent& event) {
    log.info("upload failed");
    keepDeviceCopy(false);
    sendNotification(AppConsts::SAVE_IMAGE_ERROR, event.data);
}

void ServerProxy::keepDeviceCopy(bool savedOnServer) {
    if (!localSaver_ || !saveRecord_) return;
    // The old device-only record goes first, so the bombing isn't listed twice once it has a
    // server id. Zero means there is nothing to replace.
    if (localSavedBombingId_ != 0) {
        BombingVO deviceOnly;
        deviceOnly.id = std::to_string(localSavedBombingId_);
        localSaver_->deleteBombing(deviceOnly);
    }
    localSaver_->saveImage(*saveRecord_, username_, saveRecord_->id, savedOnServer);
}

std::shared_ptr<JsonService> ServerProxy::oneTimeService(
    std::function<void(const JsonServiceEvent&)> onAnswer) {
    // pending_ owns the service until its answer arrives. The listener holds only a weak pointer,
    // because a strong one would make the service own itself through its listener and never be
    // freed.
    auto service = std::make_shared<JsonService>();
    pending_.push_back(service);
    std::weak_ptr<JsonService> weak = service;
    for (const char* type : {JsonServiceEvent::SUCCESS, JsonServiceEvent::ERROR})
        service->addEventListener<JsonServiceEvent>(type, [this, weak, onAnswer](JsonServiceEvent& event) {
            if (onAnswer) onAnswer(event);
            // Names the entry to remove and keeps the service alive during the erase. Both answer
            // types come here, so a failed request is removed as well.
            const auto done = weak.lock();
            pending_.erase(std::remove(pending_.begin(), pending_.end(), done), pending_.end());
        });
    return service;
}

void ServerProxy::deleteBombing(const BombingVO& bombing) {
    if (bombing.fromServer) {
        log.info("delete of bombing {0} on the server", bombing.id);
        ++deletesOnTheWay_;
        oneTimeService([this](const JsonServiceEvent&) {
            if (--deletesOnTheWay_ > 0) return;
            for (const auto& call : std::exchange(afterDeletes_, {}))
                call();
        })
            ->send(withId(config_ ? config_->deleteUrl() : "", bombing.id),
                   JsonService::Fields{{"auth_token", tokenOrNull()}, {"id", bombing.id}});
    }
    if (localSaver_) {
        localSaver_->deleteBombing(bombing);
        localSaver_->saveBombingsAsJSONToDisk();
    }
}

void ServerProxy::afterDeletes(std::function<void()> call) {
    if (deletesOnTheWay_ == 0)
        call();
    else
        afterDeletes_.push_back(std::move(call));
}

void ServerProxy::rateBombing(const BombingVO& bombing) {
    log.info("rating of bombing {0}", bombing.id);
    oneTimeService([this](const JsonServiceEvent& event) {
        // A failed rating, or an answer that is no JSON object, ends without a notification; only
        // a usable answer is turned into a new BombingVO.
        if (event.type() != JsonServiceEvent::SUCCESS || !event.data || !event.data->is_object()) return;
        sendNotification(AppConsts::RATE_BOMBING_SUCCESS, std::make_shared<BombingVO>(*event.data));
    })
        ->send(withId(config_ ? config_->rateUrl() : "", bombing.id),
               JsonService::Fields{{"auth_token", tokenOrNull()}, {"id", bombing.id}});
}

std::vector<std::shared_ptr<BombingVO>> ServerProxy::getLocalSavedBombings() {
    return localSaver_ ? localSaver_->getSavedBombings() : std::vector<std::shared_ptr<BombingVO>>{};
}

}  // namespace games
