#pragma once

#include <any>
#include <string>

#include "platform/mvc/NotificationSender.h"

namespace platform {

class Facade;

// What commands, proxies and mediators share: a link to their hub, through which they send
// notifications. The hub sets it when it registers or creates the object.
class Notifier : public NotificationSender<Notifier> {
public:
    virtual ~Notifier() = default;

    void initializeNotifier(Facade* facade) { facade_ = facade; }
    Facade* facade() const { return facade_; }
    // Ignored (and logged) before the object has a hub.
    using NotificationSender::sendNotification;
    void sendNotification(const std::string& name, std::any body = {}, const std::string& type = "") const;

private:
    Facade* facade_ = nullptr;
};

}  // namespace platform
