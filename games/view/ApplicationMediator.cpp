/*
 * Turns events of the entry object and the stage into notifications, and two notifications into
 * calls on them. The constructor sets up the listeners, and the subscriptions are kept as members.
 * A full-screen switch only sets the stage's display state; the notification about it comes from
 * the stage's own event, so a change that did not start here is reported too. The back click and
 * the loss of focus end in the same notification, but the second depends on the view id in the
 * configuration.
 */
#include "games/view/ApplicationMediator.h"

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/view/applicationBar/ApplicationBarEvent.h"
#include "platform/display/FullScreenEvent.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Facade.h"

namespace games {

ApplicationMediator::ApplicationMediator(std::shared_ptr<MainWeb> app)
    : BaseMediator(AppConsts::APPLICATION_MEDIATOR, app), app_(std::move(app)) {
    log = platform::Logger("games.view::ApplicationMediator");
    // "onMenuClick" needs nothing: the Menu key has no use in the game beyond keeping the device's own.
    backListener_ = app_->listen(ApplicationBarEvent::ON_BACK_CLICK, [this](platform::Event&) {
        sendNotification(AppConsts::BACK_BUTTON_CLICK);
    });
    deactivateListener_ =
        app_->listen(ApplicationBarEvent::ON_DEACTIVATE, [this](platform::Event&) { deactivated(); });
    platform::Stage* stage = app_->stage();
    // The back and deactivate listeners are already in place here, so without a stage only the
    // full-screen reports are lost.
    if (!stage) {
        log.error("the entry object is not on the stage: full screen is not followed");
        return;
    }
    stageListener_ = stage->listen<platform::FullScreenEvent>(
        platform::FullScreenEvent::FULL_SCREEN, [this](platform::FullScreenEvent& e) {
            sendNotification(e.fullScreen() ? AppConsts::FULLSCREEN_ON : AppConsts::FULLSCREEN_OFF);
        });
}

std::vector<std::string> ApplicationMediator::listNotificationInterests() const {
    // Starts from the base's names because handleNotification passes every notification to the
    // base first; dropping them would cut the base off from its own.
    auto names = BaseMediator::listNotificationInterests();
    names.insert(names.end(), {AppConsts::CLOSE_APPLICATION, AppConsts::SWITCH_FULLSCREEN});
    return names;
}

void ApplicationMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    if (note.name() == AppConsts::CLOSE_APPLICATION)
        app_->close();
    else if (note.name() == AppConsts::SWITCH_FULLSCREEN)
        switchFullscreen();
}

void ApplicationMediator::viewRequest(corelib::ViewToMediatorNotificationEvent& request) {
    log.warn("the view request {0} reached the entry object: its screen has no mediator yet; it is not sent",
             request.noteName);
    request.stopPropagation();
}

// Null, with an error logged, both when there is no facade and when the model is not registered,
// so callers test the result. It is looked up anew on each call and not kept.
std::shared_ptr<ConfigProxy> ApplicationMediator::config() const {
    auto config = facade() ? facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY) : nullptr;
    if (!config) log.error("no configuration model");
    return config;
}

void ApplicationMediator::deactivated() {
    // Leaving the app during the replay of the bombing just painted returns to painting, as Back does.
    const auto cfg = config();
    // In any other view, or without a configuration, losing the focus sends nothing.
    if (cfg && cfg->viewId() == AppConsts::VIEW_VIDEO) sendNotification(AppConsts::BACK_BUTTON_CLICK);
}

void ApplicationMediator::switchFullscreen() {
    const auto cfg = config();
    // The installed apps always fill the screen.
    if (!cfg || cfg->isMovieApp()) return;
    platform::Stage* stage = app_->stage();
    if (!stage) return;
    // Asks for the opposite of the present state, read from the stage itself, so no flag here can
    // fall out of step with it.
    stage->setDisplayState(stage->isFullScreen() ? platform::Stage::DISPLAY_NORMAL
                                                 : platform::Stage::DISPLAY_FULL_SCREEN);
}

}  // namespace games
