#pragma once

#include "platform/log/Logger.h"
#include "platform/mvc/Command.h"

namespace corelib {

// Base of the game's commands: a fresh object runs once per notification and keeps no state.
class BaseCommand : public platform::SimpleCommand {
protected:
    platform::Logger log{"coreLib.baseClasses::BaseCommand"};
};

}  // namespace corelib
