/*
 * Measures milliseconds, fractions included, on the steady clock, which changes of the system time
 * do not move.
 */
#include "platform/core/RealClock.h"

namespace platform {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

double RealClock::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace platform
