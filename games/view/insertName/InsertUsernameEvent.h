#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace games {

// The name the guest entered in the name box; dispatched on the box, not bubbling.
class InsertUsernameEvent : public platform::Event {
public:
    static constexpr const char* SET = "SET";

    explicit InsertUsernameEvent(std::string username, std::string type = SET)
        : Event(std::move(type)), username(std::move(username)) {}

    std::unique_ptr<platform::Event> clone() const override { return cloneAs<InsertUsernameEvent>(); }

    std::string username;
};

}  // namespace games
