#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/log/Logger.h"
#include "platform/mvc/Mediator.h"

namespace corelib {

class ViewToMediatorNotificationEvent;

// Base of every mediator. Create with platform::create: a view given to the constructor goes through
// setViewComponent, so a subclass's override runs. The view setter listens on the view for view
// requests; the mediator stops each one and sends its notification unchanged (viewRequest).
class BaseMediator : public platform::Mediator {
public:
    BaseMediator(std::string name, std::shared_ptr<platform::DisplayObject> view = nullptr);

    void initialize() override;
    void setViewComponent(std::shared_ptr<platform::DisplayObject> view) override;
    // Subclasses return this list with their own names appended.
    std::vector<std::string> listNotificationInterests() const override { return {}; }
    // Subclasses call the base first, then act by the notification's name.
    void handleNotification(const platform::Notification& note) override {}

protected:
    // A view request caught on the view: stopped, then sent as its notification. The mediators of a
    // view that raises none (the entry object) override it.
    virtual void viewRequest(ViewToMediatorNotificationEvent& request);

    platform::Logger log{"coreLib.baseClasses::BaseMediator"};

private:
    std::shared_ptr<platform::DisplayObject> initialView_;
    // The view listeners stay for the mediator's whole life; they go with it, so a view that outlives
    // its hub (a test's stage) never calls into a destroyed mediator.
    std::vector<platform::Subscription> requestListeners_;
};

}  // namespace corelib
