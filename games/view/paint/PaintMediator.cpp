/*
 * Translates application notifications into calls on the PaintView, and for the replay and the
 * save reads the pictures back from it and sends a notification on. handleNotification compares
 * the name with each case in turn and does nothing more for other names. The one state kept
 * between notifications is saveVO_, whose identity tells whether a save belongs to the same
 * drawing as the one before.
 */
#include "games/view/paint/PaintMediator.h"

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/BrushVO.h"
#include "games/model/vo/SaveImageVO.h"
#include "games/model/vo/SpotVO.h"
#include "platform/mvc/Facade.h"

namespace games {

PaintMediator::PaintMediator(std::shared_ptr<PaintView> view)
    : BaseMediator(AppConsts::PAINT_MEDIATOR, view), view_(std::move(view)) {
    log = platform::Logger("games.view.paint::PaintMediator");
}

std::vector<std::string> PaintMediator::listNotificationInterests() const {
    // The base class's names stay in the list because handleNotification passes every note to the
    // base class first.
    auto names = BaseMediator::listNotificationInterests();
    names.insert(names.end(),
                 {AppConsts::START_PAINT, AppConsts::OPEN_SPOT_MENU, AppConsts::OPEN_MAIN_MENU,
                  AppConsts::CLOSE_PAINT_VIEW_AFTER_EDIT, AppConsts::CHANGE_BRUSH, AppConsts::CLEAR_CANVAS,
                  AppConsts::UNDO, AppConsts::ZOOM_ROTATE, AppConsts::FULLSCREEN_ON,
                  AppConsts::FULLSCREEN_OFF, AppConsts::SWITCH_HANDMODE, AppConsts::BOMBING_IS_UNCOOL,
                  AppConsts::BOMBING_PUBLISHED, AppConsts::ON_ACTION_START, AppConsts::SAVE_CURRENT_IMAGE});
    return names;
}

// Null without a facade or a registered proxy, which is logged here; callers only need to test the
// result and stop.
std::shared_ptr<ConfigProxy> PaintMediator::config() const {
    auto config = facade() ? facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY) : nullptr;
    if (!config) log.error("no configuration model");
    return config;
}

void PaintMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    const std::string& name = note.name();
    if (name == AppConsts::START_PAINT) {
        const auto cfg = config();
        if (!cfg) return;
        cfg->setViewId(AppConsts::VIEW_PAINT);
        // The spot still on the screen (the return from the replay) keeps its drawing, and so its record:
        // a later save updates the bombing an earlier save of the same drawing made.
        const bool sameDrawing = saveVO_ && view_->spot() && view_->spot() == cfg->getSpot();
        view_->setSpot(cfg->getSpot());
        view_->show();
        if (!sameDrawing) saveVO_ = std::make_shared<SaveImageVO>();
    } else if (name == AppConsts::OPEN_SPOT_MENU || name == AppConsts::OPEN_MAIN_MENU ||
               name == AppConsts::CLOSE_PAINT_VIEW_AFTER_EDIT) {
        // Only starts the fade. When it ends, the view clears its canvas if it has no spot by
        // then, which is why the spot is taken away in the next step.
        view_->hide();
        // Forgotten, so that the next visit sets the spot up afresh, even the same one.
        view_->setSpot(nullptr);
    } else if (name == AppConsts::CHANGE_BRUSH) {
        // Both the body and the pointer inside it are tested, so a note without a brush changes
        // nothing.
        if (const auto* brush = note.bodyAs(AppConsts::CHANGE_BRUSH, log); brush && *brush)
            view_->setBrush(**brush);
    } else if (name == AppConsts::CLEAR_CANVAS) {
        view_->clear();
        saveVO_ = std::make_shared<SaveImageVO>();
    } else if (name == AppConsts::UNDO) {
        view_->undo();
    } else if (name == AppConsts::ZOOM_ROTATE) {
        view_->zoomRotate();
    } else if (name == AppConsts::FULLSCREEN_ON || name == AppConsts::FULLSCREEN_OFF) {
        // Both directions make the same call, since zoomIn works the zoom out from the stage's
        // width.
        view_->zoomIn();
    } else if (name == AppConsts::SWITCH_HANDMODE) {
        if (const auto* handMode = note.bodyAs(AppConsts::SWITCH_HANDMODE, log))
            view_->setHandMode(*handMode);
    } else if (name == AppConsts::BOMBING_IS_UNCOOL) {
        view_->enablePainting();
    } else if (name == AppConsts::BOMBING_PUBLISHED) {
        view_->disablePainting();
    } else if (name == AppConsts::ON_ACTION_START) {
        const auto cfg = config();
        if (!cfg || !cfg->getSpot()) return;
        // Stored in the shared spot before the notification goes out, so that whoever handles it
        // finds the drawing there.
        cfg->getSpot()->bitmapData = view_->getCanvasBitmap();
        sendNotification(AppConsts::SHOW_VIDEO);
    } else if (name == AppConsts::SAVE_CURRENT_IMAGE) {
        // A save before any "START_PAINT" still gets a record of its own.
        if (!saveVO_) saveVO_ = std::make_shared<SaveImageVO>();
        // The same record is filled again at each save, so anyone still holding it from an earlier
        // save sees the new pictures.
        saveVO_->image = view_->getCanvasBitmap();
        saveVO_->imageMixed = view_->getCompleteBitmap();
        sendNotification(AppConsts::SAVE_IMAGE, saveVO_);
    }
}

}  // namespace games
