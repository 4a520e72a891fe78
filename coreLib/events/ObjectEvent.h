/*
 * Lets an event carry a value of any type; a receiver has to cast it back to exactly the type the
 * sender stored.
 */
#pragma once

#include <any>
#include <string>

#include "platform/core/Event.h"

namespace corelib {

// An event that carries one value.
class ObjectEvent : public platform::Event {
public:
    ObjectEvent(std::string type, std::any data, bool bubbles = false, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable), data(std::move(data)) {}

    std::unique_ptr<platform::Event> clone() const override { return cloneAs<ObjectEvent>(); }

    std::any data;
};

}  // namespace corelib
