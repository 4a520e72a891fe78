#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace platform {

// The stage entering or leaving full screen, whatever caused it; dispatched on the stage.
class FullScreenEvent : public Event {
public:
    static constexpr const char* FULL_SCREEN = "fullScreen";

    explicit FullScreenEvent(bool fullScreen) : Event(FULL_SCREEN), fullScreen_(fullScreen) {}

    std::unique_ptr<Event> clone() const override { return cloneAs<FullScreenEvent>(); }

    bool fullScreen() const { return fullScreen_; }

private:
    bool fullScreen_;
};

}  // namespace platform
