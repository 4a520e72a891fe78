#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/view/info/InfoView.h"
#include "platform/core/RunLoop.h"

namespace games {

// Registered as "INFO_MEDIATOR": puts the requests of "SHOW_INFO_MESSEAGE" up in the message box and
// hides it on "HIDE_INFO_MESSEAGE". A request that comes while the box is visible (also while it
// fades out) waits 600 ms of its own, so the old text fades out before the new one fades in; waiting
// requests are put up in the order they came, the last one staying.
class InfoMediator : public corelib::BaseMediator {
public:
    static constexpr double WAIT_MS = 600;

    explicit InfoMediator(std::shared_ptr<InfoView> view);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

private:
    struct Waiting {
        platform::Subscription timer;
        std::shared_ptr<InfoMessageVO> request;
    };

    void putUp(const std::shared_ptr<InfoMessageVO>& request);
    void waitAndPutUp(std::shared_ptr<InfoMessageVO> request);
    void hide();

    std::shared_ptr<InfoView> view_;
    std::vector<Waiting> waiting_;
};

}  // namespace games
