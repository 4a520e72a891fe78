#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "games/view/welcome/WelcomeView.h"

namespace games {

// Registered as "WELCOME_MEDIATOR": opens the welcome screen with the stored writer name on
// "OPEN_WELCOME" and closes it on "CLOSE_WELCOME".
class WelcomeMediator : public corelib::BaseMediator {
public:
    explicit WelcomeMediator(std::shared_ptr<WelcomeView> view);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

private:
    std::shared_ptr<WelcomeView> view_;
};

}  // namespace games
