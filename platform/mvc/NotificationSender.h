#pragma once

#include <string>
#include <utility>

#include "platform/mvc/NotificationName.h"

namespace platform {

// The typed sends of everything that sends notifications (the hub, and what sends through it): under a
// catalogue entry, a body of one of its kinds or none; any other body does not compile, rather than
// going out untyped. Self has the untyped send, sendNotification(name, std::any body, type) const.
template <class Self>
class NotificationSender {
public:
    template <class Body, BodyFor<Body> Arg = NoBody>
    void sendNotification(const NotificationName<Body>& name, Arg&& body = {},
                          const std::string& type = "") const {
        static_cast<const Self&>(*this).sendNotification(name.c_str(), packBody(std::forward<Arg>(body)),
                                                         type);
    }
    template <class Body, NotBodyFor<Body> Arg>
    void sendNotification(const NotificationName<Body>&, Arg&&, const std::string& = "") const = delete;
};

}  // namespace platform
