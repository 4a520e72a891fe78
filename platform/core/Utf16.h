#pragma once

#include <string>
#include <string_view>

namespace platform {

// Texts of the game are sequences of 16-bit units that need not be valid UTF-16 (a scrambled text
// holds any units, zero and lone surrogates included); files, logs and JSON want UTF-8.

// UTF-8 of the units; a lone surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view units);
// The units of UTF-8 text; every byte that is no part of a valid sequence becomes U+FFFD.
std::u16string fromUtf8(std::string_view utf8);
// True when the units are valid UTF-16 (no lone surrogate), so toUtf8 loses nothing.
bool isValidUtf16(std::u16string_view units);

}  // namespace platform
