#pragma once

#include <vector>

#include "platform/mvc/Command.h"

namespace platform {

// A command made of sub-commands, added in initializeMacroCommand(); execute runs each, a fresh object
// every time, in the order added, with the same notification.
class MacroCommand : public Command {
public:
    void execute(const Notification& note) final;

protected:
    virtual void initializeMacroCommand() = 0;
    void addSubCommand(CommandFactory factory) { subCommands_.push_back(std::move(factory)); }
    template <class C>
    void addSubCommand() {
        addSubCommand(commandFactory<C>());
    }

private:
    std::vector<CommandFactory> subCommands_;
};

}  // namespace platform
