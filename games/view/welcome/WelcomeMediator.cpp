/*
 * Turns two notifications into calls on the welcome view. The closing one hides it; whatever else
 * arrives is treated as a request to open, which first refreshes the name field from the server
 * model and then shows the view.
 */
#include "games/view/welcome/WelcomeMediator.h"

#include "games/consts/AppConsts.h"
#include "games/model/server/ServerProxy.h"
#include "platform/mvc/Facade.h"

namespace games {

WelcomeMediator::WelcomeMediator(std::shared_ptr<WelcomeView> view)
    : BaseMediator(AppConsts::WELCOME_MEDIATOR, view), view_(std::move(view)) {
    log = platform::Logger("games.view.welcome::WelcomeMediator");
}

std::vector<std::string> WelcomeMediator::listNotificationInterests() const {
    auto names = BaseMediator::listNotificationInterests();
    names.insert(names.end(), {AppConsts::OPEN_WELCOME, AppConsts::CLOSE_WELCOME});
    return names;
}

void WelcomeMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    if (note.name() == AppConsts::CLOSE_WELCOME) return view_->hide();
    if (auto server = facade()->retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY)) {
        // A login's name goes into the model first, so the field is filled from there in both
        // cases; without login data the name already stored is kept.
        if (const auto login = server->getLoginData()) server->setUsername(login->username);
        view_->setUsername(server->username());
    } else {
        log.error("no server model: the name field stays as it is");
    }
    view_->show();
}

}  // namespace games
