#pragma once

#include <chrono>

#include "platform/core/Clock.h"

namespace platform {

// Monotonic wall time since the clock was created.
class RealClock : public Clock {
public:
    RealClock();
    double nowMs() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace platform
