#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace platform {

// A load that failed: the address could not be fetched, or what came was not what was asked for.
class IOErrorEvent : public Event {
public:
    static constexpr const char* IO_ERROR = "ioError";

    explicit IOErrorEvent(std::string text, std::string type = IO_ERROR)
        : Event(std::move(type)), text_(std::move(text)) {}

    std::unique_ptr<Event> clone() const override { return cloneAs<IOErrorEvent>(); }

    // What failed and why, for the log.
    const std::string& text() const { return text_; }
    std::string toString() const { return "[IOErrorEvent type=\"" + type() + "\" text=\"" + text_ + "\"]"; }

private:
    std::string text_;
};

}  // namespace platform
