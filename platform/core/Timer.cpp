/*
 * Counts the ticks of a repeating run loop call; the subscription call_ is both the running state
 * and the means to stop.
 */
#include "platform/core/Timer.h"

#include "platform/core/Runtime.h"

namespace platform {

Timer::Timer(double delayMs, int repeatCount) : delayMs_(delayMs), repeatCount_(repeatCount) {}

void Timer::start() {
    if (running()) return;
    RunLoop& loop = Runtime::current().loop();
    call_ = loop.hold(loop.callEvery(delayMs_, [this] { tick(); }));
}

void Timer::stop() {
    call_.reset();
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::tick() {
    ++count_;
    const bool last = repeatCount_ > 0 && count_ >= repeatCount_;
    // Stopped before dispatching, so listeners of the last tick find the timer idle and may
    // restart it.
    if (last) stop();
    dispatchEvent(Event(TIMER));
    if (last) dispatchEvent(Event(TIMER_COMPLETE));
}

}  // namespace platform
