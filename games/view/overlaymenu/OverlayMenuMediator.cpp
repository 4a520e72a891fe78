/*
 * Turns application notifications into calls on the toolbar view and holds no painting state
 * itself. Names that need no configuration are answered first; the start of painting and the
 * clearing of the canvas go on to the configuration model and are dropped when it is not there.
 * The hardcore flag travels through the current spot: setUpHardcore() writes it there and the view
 * reads it from the same object.
 */
#include "games/view/overlaymenu/OverlayMenuMediator.h"

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/server/ServerProxy.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/SpotVO.h"
#include "platform/mvc/Facade.h"

namespace games {

// The base class is initialised before view_, so it receives its copy of the pointer before the
// move empties the parameter.
OverlayMenuMediator::OverlayMenuMediator(std::shared_ptr<OverlayMenuView> view)
    : BaseMediator(AppConsts::PAINT_OVERLAY_MEDIATOR, view), view_(std::move(view)) {
    log = platform::Logger("games.view.overlaymenu::OverlayMenuMediator");
}

// A name that handleNotification() answers must stand in this list too, or it is never delivered
// here.
std::vector<std::string> OverlayMenuMediator::listNotificationInterests() const {
    auto names = BaseMediator::listNotificationInterests();
    names.insert(names.end(),
                 {AppConsts::START_PAINT, AppConsts::OPEN_SPOT_MENU, AppConsts::CLOSE_PAINT_VIEW_AFTER_EDIT,
                  AppConsts::CLEAR_CANVAS, AppConsts::BOMBING_IS_UNCOOL, AppConsts::ENABLE_SAVE_BUTTONS,
                  AppConsts::FULLSCREEN_ON, AppConsts::FULLSCREEN_OFF, AppConsts::ENABLE_ZOOM_AND_MOVE,
                  AppConsts::SAVE_IMAGE_SUCCESS});
    return names;
}

std::shared_ptr<ConfigProxy> OverlayMenuMediator::config() const {
    auto config = facade() ? facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY) : nullptr;
    if (!config) log.error("no configuration model");
    return config;
}

void OverlayMenuMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    const std::string& name = note.name();
    // Both ways out of the paint screen stop the countdown, so it never runs out on another screen.
    if (name == AppConsts::OPEN_SPOT_MENU || name == AppConsts::CLOSE_PAINT_VIEW_AFTER_EDIT)
        return view_->stopHardcoreMode();
    if (name == AppConsts::BOMBING_IS_UNCOOL || name == AppConsts::ENABLE_SAVE_BUTTONS)
        return view_->enableButtons();
    if (name == AppConsts::FULLSCREEN_ON) return view_->setFullscreen(true);
    if (name == AppConsts::FULLSCREEN_OFF) return view_->setFullscreen(false);
    if (name == AppConsts::ENABLE_ZOOM_AND_MOVE) return view_->enableZoomAndMove(true);
    if (name == AppConsts::SAVE_IMAGE_SUCCESS) return view_->handleSaveSuccess();

    // Looked up only now, so that a missing configuration does not keep the names above from
    // working. Names of the base class also get this far and match nothing below.
    const auto cfg = config();
    if (!cfg) return;
    if (name == AppConsts::START_PAINT) return startPaint(note, *cfg);
    if (name == AppConsts::CLEAR_CANVAS) {
        updateSaveLocalBtn(*cfg);
        setUpHardcore(*cfg, true);
    }
}

void OverlayMenuMediator::startPaint(const platform::Notification& note, ConfigProxy& config) {
    if (config.isMovieApp()) view_->disableFullscreenBtns();
    if (savingBarred(config)) view_->setDemoMode(true);
    updateSaveLocalBtn(config);
    const auto* body = note.bodyAs(AppConsts::START_PAINT, log);
    bool keepCountdown = false;
    if (body && body->is_object()) {
        const auto flag = body->find("noRestartOfPolice");
        // A missing flag, or one that is not a boolean, counts as false and the countdown
        // restarts. The order of the tests matters: the end iterator must not be read, and
        // get<bool>() throws on another type.
        keepCountdown = flag != body->end() && flag->is_boolean() && flag->get<bool>();
    }
    setUpHardcore(config, !keepCountdown);
    // Shown last, so the fade-in starts with buttons and countdown already set up.
    view_->show();
}

bool OverlayMenuMediator::savingBarred(const ConfigProxy& config) const {
    // The facade needs no test below, as the configuration passed in was fetched through it.
    if (!config.isModeNoLogin() || config.insertUsernameAllowed()) return false;
    const auto server = facade()->retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY);
    if (!server) log.error("no server model: saving counts as barred");
    return !server || !server->token();
}

void OverlayMenuMediator::updateSaveLocalBtn(const ConfigProxy& config) {
    const auto& spot = config.getSpot();
    view_->showSaveLocalBtn(!spot || !spot->bombingVO || !spot->bombingVO->fromServer);
}

// The flag is written before the view is called, because setHardcoreMode() reads it from the spot.
// On a hardcore spot with restart false the time display shows, the running countdown is left
// alone and the online save is hidden; without a spot the display hides and the online save shows.
void OverlayMenuMediator::setUpHardcore(const ConfigProxy& config, bool restart) {
    const auto& spot = config.getSpot();
    if (spot)
        spot->isHardcore = config.isHardcoreMode();
    else
        log.warn("no current spot: painting counts as not hardcore");
    view_->setHardcoreMode(spot, restart);
    view_->showSaveOnlineBtn(!spot || !spot->isHardcore);
}

}  // namespace games
