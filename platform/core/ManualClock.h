#pragma once

#include "platform/core/Clock.h"

namespace platform {

// A clock that only moves when told to. The run loop steps it event by event (RunLoop::advance).
class ManualClock : public Clock {
public:
    double nowMs() const override { return now_; }
    // Time never runs backwards: a target before now is ignored.
    void setNow(double ms);

private:
    double now_ = 0;
};

}  // namespace platform
