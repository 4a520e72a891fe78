#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class Level { Trace = 0, Debug, Info, Warn, Error, Fatal };

// "TRACE", "DEBUG", "INFO", "WARN", "ERROR", "FATAL".
const char* levelName(Level level);
std::optional<Level> parseLevel(std::string_view name);

}  // namespace platform
