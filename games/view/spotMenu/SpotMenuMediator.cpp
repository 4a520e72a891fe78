/*
 * Connects the spot menu's screen to the configuration model and the notifications. On opening,
 * the model's spots are handed to the view before it is shown; a choice made in the view comes
 * back as an event, is stored in the model and leads to the notification that prepares painting.
 * Until a SpotMenuView has been set, notifications get the base class's handling alone.
 */
#include "games/view/spotMenu/SpotMenuMediator.h"

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/SpotVO.h"
#include "games/view/spotMenu/SpotMenuEvent.h"
#include "games/view/spotMenu/SpotMenuView.h"
#include "platform/mvc/Facade.h"

namespace games {

SpotMenuMediator::SpotMenuMediator() : BaseMediator(AppConsts::SPOT_MENU_MEDIATOR) {
    log = platform::Logger("games.view.spotMenu::SpotMenuMediator");
}

void SpotMenuMediator::setViewComponent(std::shared_ptr<platform::DisplayObject> view) {
    // Ends the subscription to the former view first, so that view can no longer open spots
    // through this mediator. A null view is accepted silently and one of another type is logged;
    // both leave view_ empty.
    openListener_.reset();
    BaseMediator::setViewComponent(view);
    view_ = std::dynamic_pointer_cast<SpotMenuView>(view);
    if (!view_) {
        if (view) log.error("the spot menu's mediator needs a SpotMenuView");
        return;
    }
    openListener_ = view_->listen<SpotMenuEvent>(SpotMenuEvent::ON_SPOT_OPEN,
                                                 [this](SpotMenuEvent& e) { openSpot(e.spotVO); });
}

std::vector<std::string> SpotMenuMediator::listNotificationInterests() const {
    auto names = BaseMediator::listNotificationInterests();
    names.insert(names.end(), {AppConsts::OPEN_SPOT_MENU, AppConsts::OPEN_MAIN_MENU, AppConsts::START_PAINT});
    return names;
}

void SpotMenuMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    if (!view_) return;
    // Whatever is not the opening notification hides the menu, so a name added to the interests
    // above needs its own branch if it should do anything else.
    if (note.name() != AppConsts::OPEN_SPOT_MENU) return view_->hide();
    auto config = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    if (!config) {
        log.error("no configuration model: the spot menu shows no spots");
        return view_->show();
    }
    config->setViewId(AppConsts::VIEW_SPOT_MENU);
    config->setBeforeLastViewId(AppConsts::VIEW_SPOT_MENU);
    view_->setSpots(config->getSpots(), config->isHardcoreMode());
    view_->show();
}

void SpotMenuMediator::openSpot(const std::shared_ptr<SpotVO>& spot) {
    if (!spot) return;
    // A bombing left on the spot by an edit or a replay must not come back onto the new canvas.
    spot->bombingVO = nullptr;
    spot->bitmap = nullptr;
    spot->bitmapData = nullptr;
    // Stored before the notifications go out, so a handler of PREPARE_PAINT finds the new spot in
    // the model.
    if (auto config = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY)) config->setSpot(spot);
    sendNotification(AppConsts::PLAY_GAME_SOUND, {}, AppConsts::SND_BUTTON_CLICK);
    sendNotification(AppConsts::PREPARE_PAINT);
}

}  // namespace games
