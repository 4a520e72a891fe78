#pragma once

#include "platform/log/Logger.h"
#include "platform/mvc/Command.h"

namespace games {

// On "startup", second: registers every notification-to-command pair of the game, in a fixed order.
class ControllerPrepCommand : public platform::SimpleCommand {
public:
    void execute(const platform::Notification& note) override;

private:
    platform::Logger log{"games.controller.init::ControllerPrepCommand"};
};

}  // namespace games
