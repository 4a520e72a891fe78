#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "games/view/blackbook/BlackbookView.h"

namespace games {

class BombingsProxy;
class ConfigProxy;

// Registered as "BLACKBOOK_MEDIATOR": opens the galleries' screen in blackbook or hall-of-fame mode,
// shows the pages the gallery model announces, and turns the cells' requests into the detail screen,
// editing and deletion.
class BlackbookMediator : public corelib::BaseMediator {
public:
    explicit BlackbookMediator(std::shared_ptr<BlackbookView> view);

    void onRegister() override;
    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

private:
    void setViewId(const char* id, bool beforeLast);
    void showBombing(const std::shared_ptr<BombingVO>& bombing);

    std::shared_ptr<BlackbookView> view_;
    std::shared_ptr<BombingsProxy> bombings_;
    std::shared_ptr<ConfigProxy> config_;
    // The screen stays in the display tree after its mediator.
    std::vector<platform::Subscription> listeners_;
};

}  // namespace games
