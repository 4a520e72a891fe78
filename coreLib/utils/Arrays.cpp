/*
 * Maps a random fraction to a list index, with the draw kept apart from the rounding.
 */
#include "coreLib/utils/Arrays.h"

#include <cmath>

#include "platform/core/Runtime.h"

namespace corelib {

std::size_t Arrays::slotFor(double r, std::size_t n) {
    // Written as a negation so that NaN also gives slot 0.
    if (n <= 1 || !(r > 0)) return 0;
    const double x = r * static_cast<double>(n - 1);
    const double whole = std::floor(x);
    // For n = 5, r = 0.625 gives x = 2.5 and slot 3.
    const auto slot = static_cast<std::size_t>(x - whole >= 0.5 ? whole + 1 : whole);
    return std::min(slot, n - 1);
}

double Arrays::draw() {
    return platform::Runtime::current().random().next();
}

}  // namespace corelib
