/*
 * Rebuilds the sub-command list on each run and moves it into a local first, so the loop does not
 * depend on subCommands_ staying unchanged.
 */
#include "platform/mvc/MacroCommand.h"

namespace platform {

void MacroCommand::execute(const Notification& note) {
    subCommands_.clear();
    initializeMacroCommand();
    const auto factories = std::move(subCommands_);
    for (const auto& factory : factories) {
        auto command = factory();
        command->initializeNotifier(facade());
        command->execute(note);
    }
}

}  // namespace platform
