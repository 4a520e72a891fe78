#pragma once

#include "platform/log/Logger.h"
#include "platform/mvc/Command.h"

namespace games {

// On "startup", first: the logging set-up.
class LoggerPrepCommand : public platform::SimpleCommand {
public:
    void execute(const platform::Notification& note) override;

private:
    platform::Logger log{"games.controller.init::LoggerPrepCommand"};
};

}  // namespace games
