#pragma once

#include <string>

namespace platform {

// Numbers as the game shows and logs them: the shortest text that reads back as the same double,
// integers without a fraction, "NaN", "Infinity", and exponents only outside 1e-6 .. 1e21.
std::string formatNumber(double value);

}  // namespace platform
