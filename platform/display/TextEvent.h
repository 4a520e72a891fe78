#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace platform {

// Text typed by the writer (UTF-8, after the keyboard layout and any input method), for the object
// with focus. It bubbles; a listener that takes the text cancels the event.
class TextEvent : public Event {
public:
    static constexpr const char* TEXT_INPUT = "textInput";

    explicit TextEvent(std::string text) : Event(TEXT_INPUT, true, true), text_(std::move(text)) {}

    std::unique_ptr<Event> clone() const override { return cloneAs<TextEvent>(); }

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace platform
