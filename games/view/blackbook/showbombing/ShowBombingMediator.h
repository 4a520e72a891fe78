#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "games/view/blackbook/showbombing/ShowBombingView.h"

namespace games {

// Registered as "SHOW_BOMBING_MEDIATOR": opens the bombing detail on "SHOW_BOMBING_DETAIL" (body:
// std::shared_ptr<BombingPageVO>), closes it on "HIDE_BOMBING_DETAIL" and shows the new score on
// "RATE_BOMBING_SUCCESS" (body: std::shared_ptr<BombingVO>). The screen's requests go on unchanged.
class ShowBombingMediator : public corelib::BaseMediator {
public:
    explicit ShowBombingMediator(std::shared_ptr<ShowBombingView> view);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

private:
    std::shared_ptr<ShowBombingView> view_;
};

}  // namespace games
