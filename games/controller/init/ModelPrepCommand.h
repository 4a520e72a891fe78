#pragma once

#include "platform/log/Logger.h"
#include "platform/mvc/Command.h"

namespace games {

// On "startup", third: creates and registers the models in a fixed order; a model fetches, when it
// is registered, only models registered before it.
class ModelPrepCommand : public platform::SimpleCommand {
public:
    void execute(const platform::Notification& note) override;

private:
    platform::Logger log{"games.controller.init::ModelPrepCommand"};
};

}  // namespace games
