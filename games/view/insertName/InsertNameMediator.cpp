/*
 * Pauses a save run at SAVE_CURRENT_IMAGE_PREPARE when a name is needed and lets it go on with
 * SAVE_CURRENT_IMAGE. The request either passes straight through handleNotification or opens the
 * box; in the second case the run resumes from nameEntered, which the box's SET event calls. No
 * pending state is kept here, so a cancelled box leaves nothing to undo in this class.
 */
#include "games/view/insertName/InsertNameMediator.h"

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/server/ServerProxy.h"
#include "games/view/insertName/InsertUsernameEvent.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Facade.h"

namespace games {

// The base is initialised before view_, so it gets its copy of the pointer before the move empties
// the parameter. The body has to use view_, since view is null by then.
InsertNameMediator::InsertNameMediator(std::shared_ptr<InsertNameView> view)
    : BaseMediator(AppConsts::INSERT_NAME_MEDIATOR, view), view_(std::move(view)) {
    log = platform::Logger("games.view.insertName::InsertNameMediator");
    setListener_ = view_->listen<InsertUsernameEvent>(
        InsertUsernameEvent::SET, std::function<void(InsertUsernameEvent&)>(
                                      [this](InsertUsernameEvent& e) { nameEntered(e.username); }));
}

std::vector<std::string> InsertNameMediator::listNotificationInterests() const {
    auto names = BaseMediator::listNotificationInterests();
    names.push_back(AppConsts::SAVE_CURRENT_IMAGE_PREPARE);
    return names;
}

void InsertNameMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    if (note.name() != AppConsts::SAVE_CURRENT_IMAGE_PREPARE) return;
    const auto config = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    const auto server = facade()->retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY);
    // A missing server model counts as having no token, and so does a token that is present but
    // empty.
    const bool noToken = !server || !server->token() || server->token()->empty();
    // Without a config model the question is skipped and the save goes on at once.
    if (config && config->isModeNoLogin() && noToken && config->insertUsernameAllowed()) {
        if (platform::Stage* stage = view_->stage(); stage && stage->isFullScreen())
            stage->setDisplayState(platform::Stage::DISPLAY_NORMAL);
        view_->show();
        return;
    }
    sendNotification(AppConsts::SAVE_CURRENT_IMAGE);
}

void InsertNameMediator::nameEntered(const std::string& username) {
    // Kept in memory only: a guest's name is not stored as a login.
    if (const auto server =
            facade() ? facade()->retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY) : nullptr)
        server->setUsername(username);
    sendNotification(AppConsts::SAVE_CURRENT_IMAGE);
}

}  // namespace games
