/*
 * Copies notifications into a list through the facade's monitor and answers questions about that
 * list by walking it from the oldest.
 */
#include "tests/games/support/NotificationRecorder.h"

#include "games/model/vo/InfoMessageVO.h"
#include "platform/mvc/Facade.h"

namespace testsupport {

NotificationRecorder::NotificationRecorder() {
    platform::Facade::setMonitor([this](const platform::Notification& n) { sent.push_back(n); });
}

NotificationRecorder::~NotificationRecorder() {
    // The monitor's lambda holds a bare pointer to this object, so it has to go before the list
    // does.
    platform::Facade::setMonitor(nullptr);
}

std::vector<std::string> NotificationRecorder::names() const {
    std::vector<std::string> out;
    for (const auto& n : sent)
        out.push_back(n.name());
    return out;
}

std::vector<std::string> NotificationRecorder::namesWithTypes() const {
    std::vector<std::string> out;
    for (const auto& n : sent)
        out.push_back(n.name() + "/" + n.type());
    return out;
}

std::shared_ptr<games::InfoMessageVO> NotificationRecorder::box() const {
    // bodyAs gives null for a body of another type, which passes over unrelated notifications.
    for (const auto& n : sent)
        if (const auto* request = n.bodyAs<std::shared_ptr<games::InfoMessageVO>>()) return *request;
    return nullptr;
}

}  // namespace testsupport
