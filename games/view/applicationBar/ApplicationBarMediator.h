#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "games/view/applicationBar/ApplicationBarView.h"
#include "platform/core/EventDispatcher.h"

namespace games {

class ConfigProxy;

// The mediator of the top bar: shows or hides the back button by the screen that opens and the start
// mode, fades the bar with the main menu and the welcome screen, and turns the back button's click into
// "backButtonClick".
class ApplicationBarMediator : public corelib::BaseMediator {
public:
    explicit ApplicationBarMediator(std::shared_ptr<ApplicationBarView> bar);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

private:
    std::shared_ptr<ConfigProxy> config() const;

    std::shared_ptr<ApplicationBarView> bar_;
    // The bar stays in the display tree after its mediator, so its click must not reach a gone one.
    platform::Subscription backListener_;
};

}  // namespace games
