#pragma once

#include <any>
#include <string>
#include <utility>

#include "platform/core/Event.h"
#include "platform/mvc/NotificationName.h"

namespace corelib {

// A view's request to the nearest enclosing mediator to send a notification. It bubbles up the
// display tree; the first view on its way that has a mediator stops it and sends it on unchanged.
class ViewToMediatorNotificationEvent : public platform::Event {
public:
    static constexpr const char* NOTIFICATION = "onNotification";

    explicit ViewToMediatorNotificationEvent(std::string noteName, std::any body = {},
                                             std::string noteType = "", bool bubbles = true,
                                             bool cancelable = false)
        : Event(NOTIFICATION, bubbles, cancelable),
          noteName(std::move(noteName)),
          body(std::move(body)),
          noteType(std::move(noteType)) {}
    // Under a catalogue entry, checked as the hub's typed sends are.
    template <class Body, platform::BodyFor<Body> Arg = platform::NoBody>
    explicit ViewToMediatorNotificationEvent(const platform::NotificationName<Body>& name, Arg&& body = {},
                                             std::string noteType = "", bool bubbles = true,
                                             bool cancelable = false)
        : ViewToMediatorNotificationEvent(name.c_str(), platform::packBody(std::forward<Arg>(body)),
                                          std::move(noteType), bubbles, cancelable) {}
    template <class Body, platform::NotBodyFor<Body> Arg>
    ViewToMediatorNotificationEvent(const platform::NotificationName<Body>&, Arg&&, std::string = "",
                                    bool = true, bool = false) = delete;

    std::unique_ptr<platform::Event> clone() const override {
        return cloneAs<ViewToMediatorNotificationEvent>();
    }

    std::string noteName;
    std::any body;
    std::string noteType;
};

}  // namespace corelib
