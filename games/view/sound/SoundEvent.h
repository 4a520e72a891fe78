#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace games {

// The music bar's clicks, raised on the bar for its mediator: "change" from the mute button, "next"
// from the next-track button.
class SoundEvent : public platform::Event {
public:
    static constexpr const char* CHANGE = "change";
    static constexpr const char* NEXT = "next";

    explicit SoundEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}
    std::unique_ptr<platform::Event> clone() const override { return cloneAs<SoundEvent>(); }
};

}  // namespace games
