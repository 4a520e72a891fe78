/*
 * Posts a login form and turns the HTTP result into one event. login() clears both flags and
 * starts the request, and its callback leads back into handle(), which sets the flags from the
 * status before dispatching, so a listener can already read them. An HTTP success says only that
 * the server answered: whether the login was accepted has to be read from the event's data.
 */
#include "games/model/server/LoginService.h"

#include <nlohmann/json.hpp>

#include "games/model/server/LoginServiceEvent.h"
#include "games/model/server/ServerRequest.h"

namespace games {

namespace {
constexpr int kStatusWrongPassword = 406;
constexpr int kStatusUnauthorized = 401;
}  // namespace

void LoginService::login(const std::string& url, const std::string& username, const std::string& password) {
    wrongPassword_ = false;
    unauthorized_ = false;
    call_ = ServerRequest::send(
        *this,
        platform::HttpRequest::postForm(url, {{"user[username]", username}, {"user[password]", password}}),
        [](platform::EventDispatcher& owner, const platform::HttpResult& result) {
            static_cast<LoginService&>(owner).handle(result);
        });
}

void LoginService::handle(const platform::HttpResult& result) {
    call_.drop();
    wrongPassword_ = result.status == kStatusWrongPassword;
    unauthorized_ = result.status == kStatusUnauthorized;
    if (!result.ok()) {
        log.trace("login failed: {0} (status {1}): {2}", result.outcomeName(), result.status, result.error);
        // Status 406 gives the password error and 401 the authorization error; another failure,
        // such as status 500, leaves both flags false and becomes LOGIN_ERROR.
        const char* type = wrongPassword_  ? LoginServiceEvent::LOGIN_PASSWORD_ERROR
                           : unauthorized_ ? LoginServiceEvent::LOGIN_AUTH_ERROR
                                           : LoginServiceEvent::LOGIN_ERROR;
        dispatchEvent(LoginServiceEvent(type));
        return;
    }
    auto answer = ServerRequest::decode(result.body);
    if (!answer) log.trace("the login answer is no JSON");
    dispatchEvent(LoginServiceEvent(LoginServiceEvent::LOGIN_SUCCESS, std::move(answer)));
}

}  // namespace games
