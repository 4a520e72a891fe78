/*
 * Gives code a named front to the current LogContext. Each level's method passes its level to
 * write, which asks the context whether the message is wanted, turns the arguments into texts,
 * fills them into the pattern and hands the result to the context's log. The logger keeps nothing
 * but its name, so copies of it behave alike.
 */
#pragma once

#include <string>
#include <string_view>

#include "platform/log/LogContext.h"
#include "platform/log/LogText.h"

namespace platform {

// A named logger. Its name is the owning class's "package.path::ClassName". Messages may hold {0},
// {1}, ... filled from the extra arguments; nothing is formatted when no appender would take it.
class Logger {
public:
    Logger() = default;
    explicit Logger(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // For callers whose arguments are costly to work out: they are evaluated before the call even
    // when the message is then dropped.
    bool isEnabled(Level level) const { return LogContext::current().accepts(level); }

    template <class... A>
    void trace(std::string_view message, const A&... args) const {
        write(Level::Trace, message, args...);
    }
    template <class... A>
    void debug(std::string_view message, const A&... args) const {
        write(Level::Debug, message, args...);
    }
    template <class... A>
    void info(std::string_view message, const A&... args) const {
        write(Level::Info, message, args...);
    }
    template <class... A>
    void warn(std::string_view message, const A&... args) const {
        write(Level::Warn, message, args...);
    }
    template <class... A>
    void error(std::string_view message, const A&... args) const {
        write(Level::Error, message, args...);
    }
    template <class... A>
    void fatal(std::string_view message, const A&... args) const {
        write(Level::Fatal, message, args...);
    }

    template <class... A>
    void write(Level level, std::string_view message, const A&... args) const {
        LogContext& context = LogContext::current();
        // log checks this again; asking here first saves the formatting.
        if (!context.accepts(level)) return;
        // Without arguments the message goes through unscanned, and a "{0}" in it stays.
        if constexpr (sizeof...(A) == 0)
            context.log(level, name_, std::string(message));
        else
            context.log(level, name_, fillPlaceholders(message, {toLogText(args)...}));
    }

private:
    std::string name_;
};

}  // namespace platform
