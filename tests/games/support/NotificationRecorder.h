#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Notification.h"

namespace games {
class InfoMessageVO;
}

namespace testsupport {

// Keeps every notification of every hub, in order, while it lives (it is the hubs' monitor).
class NotificationRecorder {
public:
    NotificationRecorder();
    ~NotificationRecorder();
    NotificationRecorder(const NotificationRecorder&) = delete;
    NotificationRecorder& operator=(const NotificationRecorder&) = delete;

    void clear() { sent.clear(); }
    std::vector<std::string> names() const;
    // Each as "name/type".
    std::vector<std::string> namesWithTypes() const;
    // The first message-box request kept, or null.
    std::shared_ptr<games::InfoMessageVO> box() const;

    std::vector<platform::Notification> sent;
};

}  // namespace testsupport
