/*
 * Drives the bombing detail view from notifications. A page is set before the view fades in, a
 * hide request is passed on only while the view is visible, and a rating answer changes just the
 * text line. A name handled here must also be in the interest list, or its branch is not reached.
 */
#include "games/view/blackbook/showbombing/ShowBombingMediator.h"

#include "games/consts/AppConsts.h"
#include "games/model/vo/BombingPageVO.h"
#include "games/model/vo/BombingVO.h"
#include "platform/mvc/Notification.h"

namespace games {

// Bases are initialised before members, so the base gets the view before the move empties the
// parameter.
ShowBombingMediator::ShowBombingMediator(std::shared_ptr<ShowBombingView> view)
    : BaseMediator(AppConsts::SHOW_BOMBING_MEDIATOR, view), view_(std::move(view)) {
    log = platform::Logger("games.view.blackbook.showbombing::ShowBombingMediator");
}

std::vector<std::string> ShowBombingMediator::listNotificationInterests() const {
    auto names = BaseMediator::listNotificationInterests();
    names.insert(names.end(), {AppConsts::SHOW_BOMBING_DETAIL, AppConsts::HIDE_BOMBING_DETAIL,
                               AppConsts::RATE_BOMBING_SUCCESS});
    return names;
}

void ShowBombingMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    const std::string& name = note.name();
    if (name == AppConsts::SHOW_BOMBING_DETAIL) {
        // Two checks follow: the pointer from bodyAs() can be null, and the shared_ptr it points
        // to can be empty.
        const auto* page = note.bodyAs(AppConsts::SHOW_BOMBING_DETAIL, log);
        if (!page || !*page) {
            log.error("SHOW_BOMBING_DETAIL without a page: the detail stays closed");
            return;
        }
        view_->setBombingPage(*page);
        view_->show();
    } else if (name == AppConsts::HIDE_BOMBING_DETAIL) {
        if (view_->visible()) view_->hide();
    } else if (name == AppConsts::RATE_BOMBING_SUCCESS) {
        const auto* answer = note.bodyAs(AppConsts::RATE_BOMBING_SUCCESS, log);
        if (answer && *answer) view_->updateRating(**answer);
    }
}

}  // namespace games
