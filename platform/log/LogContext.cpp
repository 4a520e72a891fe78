/*
 * Holds the current logging context and passes messages to its appenders. A message must pass the
 * root level and at least one appender's threshold before a record is made; each appender's
 * threshold is then checked again on delivery. Messages logged during a delivery are queued, and
 * the outermost log call sends them in order.
 */
#include "platform/log/LogContext.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/log/ConsoleAppender.h"

namespace platform {

namespace {
std::shared_ptr<LogContext> makeDefault() {
    auto context = std::make_shared<LogContext>();
    auto console = std::make_shared<ConsoleAppender>();
    console->setThreshold(Level::Warn);
    context->addAppender(console);
    return context;
}
// Built on first use, so logging from another file's static initializers already finds a context.
std::shared_ptr<LogContext>& slot() {
    static std::shared_ptr<LogContext> current = makeDefault();
    return current;
}
}  // namespace

void LogContext::addAppender(std::shared_ptr<Appender> appender) {
    appenders_.push_back(std::move(appender));
}

bool LogContext::removeAppender(const Appender* appender) {
    auto it = std::find_if(appenders_.begin(), appenders_.end(),
                           [&](const auto& a) { return a.get() == appender; });
    if (it == appenders_.end()) return false;
    appenders_.erase(it);
    return true;
}

bool LogContext::accepts(Level level) const {
    if (level < rootLevel_) return false;
    for (const auto& a : appenders_)
        if (level >= a->threshold()) return true;
    return false;
}

void LogContext::log(Level level, const std::string& loggerName, std::string message) {
    if (!accepts(level)) return;
    Runtime* rt = Runtime::currentOrNull();
    // Without a current Runtime there is no program clock, and the time is 0.
    LogRecord record{level, loggerName, std::move(message), rt ? rt->loop().now() : 0.0};
    if (delivering_) {
        pending_.push_back(std::move(record));
        return;
    }
    delivering_ = true;
    deliver(record);
    // Goes by index because the queue may grow during the loop, which would invalidate iterators.
    for (size_t i = 0; i < pending_.size(); ++i) {
        const LogRecord next = pending_[i];  // a copy: delivering may queue more
        deliver(next);
    }
    pending_.clear();
    delivering_ = false;
}

void LogContext::deliver(const LogRecord& record) {
    const auto appenders = appenders_;  // an appender may remove itself
    for (const auto& a : appenders)
        if (record.level >= a->threshold()) a->append(record);
}

LogContext& LogContext::current() {
    return *slot();
}

std::shared_ptr<LogContext> LogContext::currentShared() {
    return slot();
}

void LogContext::setCurrent(std::shared_ptr<LogContext> context) {
    // A null context brings back a fresh default, so current() has one to return.
    slot() = context ? std::move(context) : makeDefault();
}

}  // namespace platform
