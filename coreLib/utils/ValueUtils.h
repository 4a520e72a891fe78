#pragma once

#include <optional>
#include <string_view>

namespace corelib {

// Loose yes/no reading of start parameters.
class ValueUtils {
public:
    ValueUtils() = delete;

    // Yes when the value's leading integer is 1 or the value is "true"; no when that integer is 0 or
    // the value is "false"; the default otherwise (absent, empty, another word or number). The leading
    // integer is read as a standard integer parse does: blanks skipped, a sign, "0x" for hexadecimal,
    // up to the first character that is no digit.
    static bool isTrue(std::optional<std::string_view> value, bool fallback);

private:
    enum class Leading { None, Zero, One, Other };
    static Leading leadingInteger(std::string_view text);
};

}  // namespace corelib
