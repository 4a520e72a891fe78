/*
 * Builds events and returns a copy to its undispatched state; a null target_ is what lets
 * dispatchEvent() deliver an event without cloning it.
 */
#include "platform/core/Event.h"

namespace platform {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}

std::unique_ptr<Event> Event::clone() const {
    return cloneAs<Event>();
}

void Event::resetDispatchState() {
    target_ = currentTarget_ = nullptr;
    phase_ = EventPhase::None;
    stopped_ = stoppedImmediately_ = defaultPrevented_ = false;
}

}  // namespace platform
