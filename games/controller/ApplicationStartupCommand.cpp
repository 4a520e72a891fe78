/*
 * Registers the startup steps by type as sub-commands of the macro command; a new step belongs
 * after those whose registrations it relies on.
 */
#include "games/controller/ApplicationStartupCommand.h"

#include "games/controller/init/ControllerPrepCommand.h"
#include "games/controller/init/LoggerPrepCommand.h"
#include "games/controller/init/ModelPrepCommand.h"
#include "games/controller/init/ViewPrepCommand.h"

namespace games {

void ApplicationStartupCommand::initializeMacroCommand() {
    addSubCommand<LoggerPrepCommand>();
    addSubCommand<ControllerPrepCommand>();
    addSubCommand<ModelPrepCommand>();
    addSubCommand<ViewPrepCommand>();
}

}  // namespace games
