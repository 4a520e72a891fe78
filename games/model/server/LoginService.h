#pragma once

#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/log/Logger.h"
#include "platform/net/HttpCall.h"
#include "platform/net/HttpResult.h"

namespace games {

// The login request, reported as a LoginServiceEvent; a failure is told apart by the HTTP status of
// this request. Hold it in a shared pointer: the answer is dropped once the service is gone, which
// is how a newer login replaces one still on the way.
class LoginService : public platform::EventDispatcher {
public:
    // A POST of "user[username]" and "user[password]". A login still on the way is dropped.
    void login(const std::string& url, const std::string& username, const std::string& password);

    // Set by the status of the last login: 406 and 401.
    bool wrongPassword() const { return wrongPassword_; }
    bool unauthorized() const { return unauthorized_; }

private:
    void handle(const platform::HttpResult& result);

    platform::Logger log{"games.model.server::LoginService"};
    platform::HttpCall call_;
    bool wrongPassword_ = false;
    bool unauthorized_ = false;
};

}  // namespace games
