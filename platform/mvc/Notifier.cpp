/*
 * Passes a notification on to the hub, whose receivers have run by the time the call returns;
 * inside a constructor facade_ is still null, so nothing can be sent from there.
 */
#include "platform/mvc/Notifier.h"

#include "platform/log/Logger.h"
#include "platform/mvc/Facade.h"

namespace platform {

void Notifier::sendNotification(const std::string& name, std::any body, const std::string& type) const {
    if (!facade_) {
        Logger("platform.mvc::Notifier").error("{0} sent before the sender was registered, dropped", name);
        return;
    }
    facade_->sendNotification(name, std::move(body), type);
}

}  // namespace platform
