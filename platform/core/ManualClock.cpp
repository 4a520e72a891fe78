/*
 * Moves the manual time forward only, so callers of nowMs never see it fall.
 */
#include "platform/core/ManualClock.h"

namespace platform {

void ManualClock::setNow(double ms) {
    if (ms > now_) now_ = ms;
}

}  // namespace platform
