#pragma once

#include "platform/mvc/MacroCommand.h"

namespace games {

// On "startup": the four preparations, in order: logging, commands, models, the first mediators.
class ApplicationStartupCommand : public platform::MacroCommand {
protected:
    void initializeMacroCommand() override;
};

}  // namespace games
