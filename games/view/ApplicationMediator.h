#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "platform/core/EventDispatcher.h"

namespace games {

class ConfigProxy;
class MainWeb;

// The mediator of the entry object: the phone's Back key and the loss of focus during the replay
// after painting go back, "CLOSE_APPLICATION" closes the program, and the web edition switches full
// screen and reports every change of it.
class ApplicationMediator : public corelib::BaseMediator {
public:
    // The entry object must be on the stage, whose display state this mediator follows.
    explicit ApplicationMediator(std::shared_ptr<MainWeb> app);

    // The entry object, through which the start routing reaches the main layer.
    const std::shared_ptr<MainWeb>& app() const { return app_; }

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

protected:
    // Every screen's requests go to its own mediator: one that comes this far was raised before its
    // screen's mediator existed and is sent by nobody.
    void viewRequest(corelib::ViewToMediatorNotificationEvent& request) override;

private:
    void deactivated();
    void switchFullscreen();
    std::shared_ptr<ConfigProxy> config() const;

    std::shared_ptr<MainWeb> app_;
    platform::Subscription backListener_;
    platform::Subscription deactivateListener_;
    // The stage and the hub end in no fixed order; the subscription does not mind which goes first.
    platform::Subscription stageListener_;
};

}  // namespace games
