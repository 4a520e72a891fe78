/*
 * Builds a new logging context, fills it with a console appender and an optional network viewer,
 * and then makes it the current one. The viewer depends on two settings; a missing host or a bad
 * port leaves the console working alone. A problem found on the way is carried as text and logged
 * at the end, when the new appenders can receive it.
 */
#include "games/controller/init/LoggerPrepCommand.h"

#include <charconv>

#include "coreLib/core/ExtendedSOSApender.h"
#include "platform/core/Runtime.h"
#include "platform/log/ConsoleAppender.h"
#include "platform/log/LogContext.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemInfo.h"

namespace games {

namespace {
constexpr const char* kHostSetting = "logViewer.host";
constexpr const char* kPortSetting = "logViewer.port";

// Accepts a text that is a whole decimal number from 1 to 65535 and writes port only then, so the
// caller's default survives a refusal. "4444" passes; "4444x" stops before the end, "0" and
// "70000" are out of range, and an empty text is an error.
bool parsePort(const std::string& text, int& port) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < 1 || value > 65535) return false;
    port = value;
    return true;
}
}  // namespace

void LoggerPrepCommand::execute(const platform::Notification& note) {
    auto context = std::make_shared<platform::LogContext>();
    // Every message of every logger passes, in every edition and whatever the start parameters say.
    context->setRootLevel(platform::Level::Trace);

    auto console = std::make_shared<platform::ConsoleAppender>();
    console->setThreshold(platform::Level::Trace);
    context->addAppender(console);

    std::string problem;
    if (auto viewer = createLogViewer(problem)) context->addAppender(viewer);

    // Has to come before the log calls below, so that they go through the appenders just added.
    platform::LogContext::setCurrent(context);

    log.trace("init Logger!");
    const auto* system = platform::Runtime::current().find<platform::SystemInfo>();
    log.error("OS: {0} version: {1}", system ? system->osName() : "unknown",
              system ? system->versionText() : "unknown");
    if (!problem.empty()) log.warn(problem);
}

std::shared_ptr<platform::Appender> LoggerPrepCommand::createLogViewer(std::string& problem) const {
    const auto* settings = platform::Runtime::current().find<platform::Settings>();
    const auto host = settings ? settings->get(kHostSetting) : std::nullopt;
    if (!host || host->empty()) return nullptr;  // no address is built in: without one, no viewer
    int port = corelib::ExtendedSOSApender::DEFAULT_PORT;
    const auto portText = settings->get(kPortSetting);
    // An absent or empty port setting keeps the default; only a text that does not parse gives up
    // the viewer.
    if (portText && !portText->empty() && !parsePort(*portText, port)) {
        problem = std::string(kPortSetting) + " \"" + *portText +
                  "\" is not a port number (1 to 65535): no log viewer";
        return nullptr;
    }
    auto viewer = std::make_shared<corelib::ExtendedSOSApender>(*host, port);
    viewer->setThreshold(platform::Level::Trace);
    viewer->init();
    return viewer;
}

}  // namespace games
