#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "games/view/startMenu/StartMenuView.h"

namespace games {

// Registered as "START_MENU_MEDIATOR": shows the main menu with the writer's greeting on
// "OPEN_MAIN_MENU" and after every successful login, and hides it when another screen opens.
class StartMenuMediator : public corelib::BaseMediator {
public:
    explicit StartMenuMediator(std::shared_ptr<StartMenuView> view);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

private:
    void open();

    std::shared_ptr<StartMenuView> view_;
};

}  // namespace games
