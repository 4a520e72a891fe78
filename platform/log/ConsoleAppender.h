#pragma once

#include <cstdio>

#include "platform/log/Appender.h"

namespace platform {

// One line per message on a stdio stream: program time, level, logger name and message.
class ConsoleAppender : public Appender {
public:
    explicit ConsoleAppender(std::FILE* stream = stderr) : stream_(stream) {}
    void append(const LogRecord& record) override;

private:
    std::FILE* stream_;
};

}  // namespace platform
