#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "games/view/insertName/InsertNameView.h"
#include "platform/core/EventDispatcher.h"

namespace games {

// Registered as "INSERT_NAME_MEDIATOR", the last mediator: the step of the save run between the save
// type and the save record. In the no-login mode, without an auth token and when the page allows a
// name entry, it leaves full screen and asks for a name, which becomes the server model's writer name
// before "SAVE_CURRENT_IMAGE" goes out; otherwise it sends "SAVE_CURRENT_IMAGE" at once.
class InsertNameMediator : public corelib::BaseMediator {
public:
    explicit InsertNameMediator(std::shared_ptr<InsertNameView> view);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

private:
    void nameEntered(const std::string& username);

    std::shared_ptr<InsertNameView> view_;
    // The box stays in the display tree after its mediator, so its name must not reach a gone one.
    platform::Subscription setListener_;
};

}  // namespace games
