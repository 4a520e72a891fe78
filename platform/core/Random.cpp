/*
 * Draws doubles with 53 random bits from a Mersenne Twister, seeded by default from the steady
 * clock.
 */
#include "platform/core/Random.h"

#include <chrono>

namespace platform {

Random::Random()
    : engine_(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

double Random::next() {
    return std::generate_canonical<double, 53>(engine_);
}

}  // namespace platform
