#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Numbers as the game shows and logs them: the shortest text that reads back as the same double,
// integers without a fraction, "NaN", "Infinity", and exponents only outside 1e-6 .. 1e21.
std::string formatNumber(double value);

// The whole text read as a number, white space around it allowed; NaN for a text that is no number.
double parseNumber(const std::string& text);

// A number as the game converts it to a 32-bit integer: fraction dropped, modulo 2^32, read as two's
// complement; 0 for NaN and the infinities.
std::int32_t toInt32(double value);

}  // namespace platform
