#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/mvc/Notification.h"
#include "platform/mvc/Notifier.h"

namespace platform {

// A mediator registered under a name, owning one view. The hub reads its interests once, when it is
// registered, and hands it every notification of those names.
class Mediator : public Notifier {
public:
    explicit Mediator(std::string name, std::shared_ptr<DisplayObject> view = nullptr)
        : name_(std::move(name)), view_(std::move(view)) {}

    // Part of two-step creation (platform::create); the base does nothing.
    virtual void initialize() {}

    const std::string& getMediatorName() const { return name_; }
    const std::shared_ptr<DisplayObject>& getViewComponent() const { return view_; }
    virtual void setViewComponent(std::shared_ptr<DisplayObject> view) { view_ = std::move(view); }

    virtual std::vector<std::string> listNotificationInterests() const { return {}; }
    virtual void handleNotification(const Notification& note) {}
    virtual void onRegister() {}

private:
    std::string name_;
    std::shared_ptr<DisplayObject> view_;
};

}  // namespace platform
