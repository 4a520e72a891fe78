#pragma once

#include <functional>
#include <memory>

#include "platform/mvc/Notification.h"
#include "platform/mvc/Notifier.h"

namespace platform {

// A command: the hub makes a fresh one for every notification of its name and runs it once.
class Command : public Notifier {
public:
    virtual void execute(const Notification& note) = 0;
};

using CommandFactory = std::function<std::unique_ptr<Command>()>;

template <class C>
CommandFactory commandFactory() {
    return [] { return std::make_unique<C>(); };
}

// A command that does its work itself.
class SimpleCommand : public Command {
public:
    void execute(const Notification& note) override {}
};

}  // namespace platform
