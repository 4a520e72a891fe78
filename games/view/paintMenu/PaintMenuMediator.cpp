/*
 * Turns two application notifications into calls on the brush panel: one toggles it, the other
 * hands it a stroke's colour. BaseMediator sees each notification first, and its own interests
 * stay in the list.
 */
#include "games/view/paintMenu/PaintMenuMediator.h"

#include <cstdint>

#include "games/consts/AppConsts.h"
#include "platform/mvc/Notification.h"

namespace games {

PaintMenuMediator::PaintMenuMediator(std::shared_ptr<PaintMenu> view)
    : BaseMediator(AppConsts::PAINT_MENU_MEDIATOR, view), view_(std::move(view)) {
    log = platform::Logger("games.view.paintMenu::PaintMenuMediator");
}

std::vector<std::string> PaintMenuMediator::listNotificationInterests() const {
    auto interests = BaseMediator::listNotificationInterests();
    interests.push_back(AppConsts::OPEN_BRUSH_MENU);
    interests.push_back(AppConsts::CANVAS_PAINT_START);
    return interests;
}

void PaintMenuMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    if (note.name() == AppConsts::OPEN_BRUSH_MENU) {
        // The test is for exactly 1, so at an alpha of 0.5 in either fade the request shows the
        // panel.
        if (view_->alpha() == 1)
            view_->hide();
        else
            view_->show();
    } else if (note.name() == AppConsts::CANVAS_PAINT_START) {
        // A null result from bodyAs leaves the recent colours as they are.
        if (const auto* color = note.bodyAs(AppConsts::CANVAS_PAINT_START, log)) view_->addLastColor(*color);
    }
}

}  // namespace games
