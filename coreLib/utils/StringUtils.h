#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corelib {

// Prefix and separator tests that accept a missing text (an absent start parameter or address).
class StringUtils {
public:
    StringUtils() = delete;

    // False for a missing text.
    static bool beginsWith(std::optional<std::string_view> text, std::string_view prefix);
    // Everything after the first separator; "" for a missing text or when the separator does not occur.
    static std::string afterFirst(std::optional<std::string_view> text, std::string_view separator);
    // Everything before the first separator; the whole text when it does not occur; "" for a missing text.
    static std::string beforeFirst(std::optional<std::string_view> text, std::string_view separator);
};

}  // namespace corelib
