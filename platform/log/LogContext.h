#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/log/Appender.h"

namespace platform {

// The logging set-up: a root level and the appenders. Loggers look up the current context at every
// message, so loggers made before a context is installed write through it too. Until the program
// installs its own, a default context writes warnings and worse to the console.
class LogContext {
public:
    LogContext() = default;

    Level rootLevel() const { return rootLevel_; }
    void setRootLevel(Level level) { rootLevel_ = level; }
    void addAppender(std::shared_ptr<Appender> appender);
    bool removeAppender(const Appender* appender);
    const std::vector<std::shared_ptr<Appender>>& appenders() const { return appenders_; }

    // Whether a message at this level would reach any appender.
    bool accepts(Level level) const;
    void log(Level level, const std::string& loggerName, std::string message);

    static LogContext& current();
    static std::shared_ptr<LogContext> currentShared();
    static void setCurrent(std::shared_ptr<LogContext> context);

private:
    void deliver(const LogRecord& record);

    Level rootLevel_ = Level::Trace;
    std::vector<std::shared_ptr<Appender>> appenders_;
    // Messages logged by an appender while it appends wait until the current one is delivered.
    std::vector<LogRecord> pending_;
    bool delivering_ = false;
};

}  // namespace platform
