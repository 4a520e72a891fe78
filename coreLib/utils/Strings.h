#pragma once

#include <string_view>

namespace corelib {

class Strings {
public:
    Strings() = delete;

    // True when the prefix stands at index 0.
    static bool startsWith(std::string_view text, std::string_view prefix) {
        return text.substr(0, prefix.size()) == prefix;
    }
};

}  // namespace corelib
