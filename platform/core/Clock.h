#pragma once

namespace platform {

// A source of program time in milliseconds. Every time source of the runtime (timers, frames, tweens,
// "now") reads one clock, so tests can replace it with a manual one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;
};

}  // namespace platform
