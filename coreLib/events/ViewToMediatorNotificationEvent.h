#pragma once

#include <any>
#include <string>

#include "platform/core/Event.h"

namespace corelib {

// A view's request to the nearest enclosing mediator to send a notification. It bubbles up the
// display tree; the first view on its way that has a mediator stops it and sends it on unchanged.
class ViewToMediatorNotificationEvent : public platform::Event {
public:
    static constexpr const char* NOTIFICATION = "onNotification";

    explicit ViewToMediatorNotificationEvent(std::string noteName, std::any body = {}, std::string noteType = "",
                                             bool bubbles = true, bool cancelable = false)
        : Event(NOTIFICATION, bubbles, cancelable),
          noteName(std::move(noteName)),
          body(std::move(body)),
          noteType(std::move(noteType)) {}

    std::unique_ptr<platform::Event> clone() const override { return cloneAs<ViewToMediatorNotificationEvent>(); }

    std::string noteName;
    std::any body;
    std::string noteType;
};

}  // namespace corelib
