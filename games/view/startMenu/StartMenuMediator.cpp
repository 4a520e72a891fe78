/*
 * Opens and closes the main menu in answer to notifications and supplies its greeting. Opening
 * records the screen id in the configuration model, shows the view and then passes it the names
 * and login state held by the server model. Either model may be absent: the error is logged and
 * the menu is still shown.
 */
#include "games/view/startMenu/StartMenuMediator.h"

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/server/ServerProxy.h"
#include "platform/mvc/Facade.h"

namespace games {

// Bases are initialised before members, so BaseMediator receives its copy of the pointer before
// the move empties the parameter. The view must not be null, as view_ is used unchecked.
StartMenuMediator::StartMenuMediator(std::shared_ptr<StartMenuView> view)
    : BaseMediator(AppConsts::START_MENU_MEDIATOR, view), view_(std::move(view)) {
    log = platform::Logger("games.view.startMenu::StartMenuMediator");
}

std::vector<std::string> StartMenuMediator::listNotificationInterests() const {
    auto names = BaseMediator::listNotificationInterests();
    names.insert(names.end(),
                 {AppConsts::OPEN_MAIN_MENU, AppConsts::LOGIN_SUCCESS, AppConsts::OPEN_SPOT_MENU,
                  AppConsts::OPEN_BLACKBOOK, AppConsts::OPEN_HALL_OF_FAME, AppConsts::OPEN_WELCOME});
    return names;
}

void StartMenuMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    // A login while the menu is already open runs open() again, which is how the greeting gets the
    // new name.
    if (note.name() == AppConsts::OPEN_MAIN_MENU || note.name() == AppConsts::LOGIN_SUCCESS)
        open();
    else
        view_->hide();
}

void StartMenuMediator::open() {
    if (auto config = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY))
        config->setViewId(AppConsts::VIEW_START_MENU);
    else
        log.error("no configuration model: the screen id stays as it is");
    view_->show();
    auto server = facade()->retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY);
    if (!server) {
        log.error("no server model: the greeting stays as it is");
        return;
    }
    const auto login = server->getLoginData();
    // A stored password marks a registered writer; the web edition stores none, so there a login
    // answered with a token counts as well.
    const bool registered = (login && !login->password.empty()) || AppConsts::isLoggedIn;
    // Without login data the stored name is passed empty, and the view then falls back to the
    // server model's current name.
    view_->setUsername(server->username(), login ? login->username : "", registered);
}

}  // namespace games
