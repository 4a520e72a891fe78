#include "games/view/info/InfoMediator.h"

#include <algorithm>

#include "games/consts/AppConsts.h"
#include "platform/core/Runtime.h"
#include "platform/mvc/Notification.h"

namespace games {

InfoMediator::InfoMediator(std::shared_ptr<InfoView> view)
    : BaseMediator(AppConsts::INFO_MEDIATOR, view), view_(std::move(view)) {
    log = platform::Logger("games.view.info::InfoMediator");
}

std::vector<std::string> InfoMediator::listNotificationInterests() const {
    auto interests = BaseMediator::listNotificationInterests();
    interests.push_back(AppConsts::SHOW_INFO_MESSEAGE);
    interests.push_back(AppConsts::HIDE_INFO_MESSEAGE);
    return interests;
}

void InfoMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    if (note.name() == AppConsts::SHOW_INFO_MESSEAGE) {
        const auto* request = note.bodyAs(AppConsts::SHOW_INFO_MESSEAGE, log);
        if (!request || !*request) return;
        if (view_->visible())
            waitAndPutUp(*request);
        else
            putUp(*request);
    } else if (note.name() == AppConsts::HIDE_INFO_MESSEAGE) {
        hide();
    }
}

void InfoMediator::putUp(const std::shared_ptr<InfoMessageVO>& request) {
    log.trace("show {0}", request->toString());
    view_->setText(request);
    view_->show();
}

void InfoMediator::waitAndPutUp(std::shared_ptr<InfoMessageVO> request) {
    platform::RunLoop& loop = platform::Runtime::current().loop();
    const platform::RunLoop::Id timer = loop.callLater(WAIT_MS, [this, request] {
        // Requests wait equally long, so the first waiting one of this request is this timer's.
        const auto self = std::find_if(waiting_.begin(), waiting_.end(),
                                       [&](const Waiting& w) { return w.request == request; });
        if (self != waiting_.end()) waiting_.erase(self);
        putUp(request);
    });
    waiting_.push_back({loop.hold(timer), std::move(request)});
}

void InfoMediator::hide() {
    // A waiting wait message would come up after the hide with nothing left to take it down again:
    // it is dropped. Every other waiting request still comes, as it can close.
    const auto dropped = std::stable_partition(waiting_.begin(), waiting_.end(),
                                               [](const Waiting& w) { return !w.request->isWaitMessage(); });
    for (auto it = dropped; it != waiting_.end(); ++it) {
        log.trace("dropped before it came up: {0}", it->request->toString());
        it->timer.reset();
    }
    waiting_.erase(dropped, waiting_.end());
    view_->hide();
}

}  // namespace games
