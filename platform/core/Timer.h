#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/core/RunLoop.h"

namespace platform {

// A timer on the run loop that dispatches "timer" every delay and "timerComplete" after repeatCount
// ticks (0 repeats for ever), on the loop of the run current when it starts. Stopping keeps the
// count; reset stops and clears it.
class Timer : public EventDispatcher {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    explicit Timer(double delayMs, int repeatCount = 0);

    void start();
    void stop();
    void reset();
    bool running() const { return static_cast<bool>(call_); }
    int currentCount() const { return count_; }
    double delay() const { return delayMs_; }
    // Takes effect at the next start.
    void setDelay(double delayMs) { delayMs_ = delayMs; }
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int count) { repeatCount_ = count; }

private:
    void tick();

    double delayMs_;
    int repeatCount_;
    int count_ = 0;
    Subscription call_;
};

}  // namespace platform
