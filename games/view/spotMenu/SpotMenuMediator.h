#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "platform/core/EventDispatcher.h"

namespace games {

class SpotMenuView;
class SpotVO;

// Registered as "SPOT_MENU_MEDIATOR", before it is given its screen: fills and shows the spot menu
// with the current group's spots on "OPEN_SPOT_MENU", hides it when the main menu or painting opens,
// and starts painting on the spot the writer chose.
class SpotMenuMediator : public corelib::BaseMediator {
public:
    SpotMenuMediator();

    void setViewComponent(std::shared_ptr<platform::DisplayObject> view) override;
    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

private:
    void openSpot(const std::shared_ptr<SpotVO>& spot);

    std::shared_ptr<SpotMenuView> view_;
    // The screen stays in the display tree after its mediator, so its choice must not reach a gone one.
    platform::Subscription openListener_;
};

}  // namespace games
