#pragma once

#include <any>
#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace games {

// The login dialog was closed by its close button ("closeLogin"); `data` stays empty.
class LoginEvent : public platform::Event {
public:
    static constexpr const char* CLOSE_LOGIN = "closeLogin";

    explicit LoginEvent(std::string type, std::any data = {}, bool bubbles = false)
        : Event(std::move(type), bubbles), data(std::move(data)) {}

    std::unique_ptr<platform::Event> clone() const override { return cloneAs<LoginEvent>(); }

    std::any data;
};

}  // namespace games
