#pragma once

#include <memory>
#include <string>

#include "platform/log/Appender.h"
#include "platform/log/Logger.h"
#include "platform/mvc/Command.h"

namespace games {

// The first step of "startup": the logging set-up of the whole run. Everything from TRACE up goes to
// the console and, when the setting "logViewer.host" names one, to the developer log viewer at that
// host ("logViewer.port", default 4444); this becomes the current logging context.
class LoggerPrepCommand : public platform::SimpleCommand {
public:
    void execute(const platform::Notification& note) override;

private:
    // The started log-viewer appender, or null when none is set up; problem says why when a setting
    // is wrong.
    std::shared_ptr<platform::Appender> createLogViewer(std::string& problem) const;

    platform::Logger log{"games.controller.init::LoggerPrepCommand"};
};

}  // namespace games
