#pragma once

#include "platform/log/Logger.h"
#include "platform/mvc/Command.h"

namespace games {

// On "startup", last: the application and analytics mediators on the entry object, and the loader
// splash with its mediator. Every other mediator comes with the start routing.
class ViewPrepCommand : public platform::SimpleCommand {
public:
    void execute(const platform::Notification& note) override;

private:
    platform::Logger log{"games.controller.init::ViewPrepCommand"};
};

}  // namespace games
