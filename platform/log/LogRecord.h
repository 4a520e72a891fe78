#pragma once

#include <string>

#include "platform/log/Level.h"

namespace platform {

// One message as the appenders get it: placeholders already filled.
struct LogRecord {
    Level level;
    std::string loggerName;
    std::string message;
    double timeMs;  // program time when it was logged
};

}  // namespace platform
