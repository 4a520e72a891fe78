/*
 * Converts log levels to names and back through one table indexed by the enum's value, so its
 * order must follow Level; parsing is case-sensitive.
 */
#include "platform/log/Level.h"

namespace platform {

namespace {
constexpr const char* kNames[] = {"TRACE", "DEBUG", "INFO", "WARN", "ERROR", "FATAL"};
}

const char* levelName(Level level) {
    return kNames[static_cast<int>(level)];
}

std::optional<Level> parseLevel(std::string_view name) {
    for (int i = 0; i < 6; ++i)
        if (name == kNames[i]) return static_cast<Level>(i);
    return std::nullopt;
}

}  // namespace platform
