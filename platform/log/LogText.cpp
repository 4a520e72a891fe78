/*
 * Fills numbered placeholders in one pass over the pattern; inserted arguments are not scanned
 * again, so braces inside them stay as text.
 */
#include "platform/log/LogText.h"

namespace platform {

std::string fillPlaceholders(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t j = i + 1;
            size_t index = 0;
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9')
                index = index * 10 + (pattern[j++] - '0');
            // "{}", "{x}" and an index past the arguments fail here, and the brace is copied like
            // any other character.
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                out += args[index];
                i = j;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace platform
