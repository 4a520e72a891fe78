#pragma once

#include "platform/log/LogRecord.h"

namespace platform {

// A destination of log messages. Messages below the threshold never reach append().
class Appender {
public:
    virtual ~Appender() = default;
    Level threshold() const { return threshold_; }
    void setThreshold(Level level) { threshold_ = level; }
    virtual void append(const LogRecord& record) = 0;

private:
    Level threshold_ = Level::Trace;
};

}  // namespace platform
