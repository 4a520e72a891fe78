#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Numbers.h"

namespace platform {

// The text of one log argument: texts as they are, flags as "true"/"false", numbers as the game
// formats them, and objects by their toString().
template <class T>
std::string toLogText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return formatNumber(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (requires { value.toString(); }) {
        return value.toString();
    } else if constexpr (requires { value->toString(); }) {
        return value ? value->toString() : std::string("null");
    } else if constexpr (std::is_pointer_v<T> || requires { value.get(); }) {
        return value ? std::string("[object]") : std::string("null");
    } else {
        static_assert(sizeof(T) == 0, "toLogText: no text form for this type");
    }
}

// Replaces each {N} by args[N]; a placeholder without an argument stays as it is.
std::string fillPlaceholders(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace platform
