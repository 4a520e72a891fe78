#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Event.h"

namespace games {

// The outcome of a LoginService request: "loginSuccess" with the decoded answer (none when the answer
// was no JSON), or exactly one of the three failures, without data.
class LoginServiceEvent : public platform::Event {
public:
    static constexpr const char* LOGIN_SUCCESS = "loginSuccess";
    static constexpr const char* LOGIN_ERROR = "loginError";
    static constexpr const char* LOGIN_PASSWORD_ERROR = "loginPasswordError";
    static constexpr const char* LOGIN_AUTH_ERROR = "loginAuthError";

    LoginServiceEvent(std::string type, std::optional<nlohmann::json> data = std::nullopt)
        : Event(std::move(type)), data(std::move(data)) {}

    std::unique_ptr<platform::Event> clone() const override { return cloneAs<LoginServiceEvent>(); }

    std::optional<nlohmann::json> data;
};

}  // namespace games
