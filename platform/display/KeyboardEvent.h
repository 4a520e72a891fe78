#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace platform {

// A key going down or up. It goes to the object with focus (or the stage when none has it) and
// bubbles to the stage. Cancelable, so a listener can keep the host from acting on the key itself
// (the phone editions' Back key).
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string type, std::uint32_t keyCode, bool shift = false, bool ctrl = false,
                  bool alt = false)
        : Event(std::move(type), true, true), keyCode_(keyCode), shift_(shift), ctrl_(ctrl), alt_(alt) {}

    std::unique_ptr<Event> clone() const override { return cloneAs<KeyboardEvent>(); }

    // One of the codes of Keyboard.
    std::uint32_t keyCode() const { return keyCode_; }
    bool shiftKey() const { return shift_; }
    bool ctrlKey() const { return ctrl_; }
    bool altKey() const { return alt_; }

private:
    std::uint32_t keyCode_;
    bool shift_, ctrl_, alt_;
};

}  // namespace platform
