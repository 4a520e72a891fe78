/*
 * Computes one scale and offset for the screen, then places the anchors by the inverse of both.
 * The first addition to the stage subscribes to its resizes and fits once; each resize repeats the
 * fit.
 */
#include "games/view/base/CenteredView.h"

#include "games/consts/AppConsts.h"
#include "platform/display/Stage.h"

namespace games {

CenteredView::CenteredView() {
    log = platform::Logger("games.view.base::CenteredView");
    // Resetting the subscription makes this one-shot, so adding the screen again does not run the
    // set-up twice.
    addedListener_ = listen(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
        addedListener_.reset();
        onAddedToStage();
    });
}

void CenteredView::onAddedToStage() {
    resizeListener_ =
        stage()->listen(platform::Event::RESIZE, [this](platform::Event&) { updatePosition(); });
    updatePosition();
}

std::shared_ptr<platform::DisplayObject> CenteredView::anchor(
    const std::shared_ptr<platform::DisplayObject>& named, const char* name) const {
    return named ? named : getChildByName(name);
}

void CenteredView::updatePosition() {
    const platform::Stage* s = stage();
    if (!s) return;
    const double w = s->stageWidth(), h = s->stageHeight();
    // A stage without area could give a scale of 0, by which the anchors divide below.
    if (w <= 0 || h <= 0) return;

    double scale = 1;
    if (scaleToScreenSize) {
        scale = (useFullHeight ? h / AppConsts::HEIGHT : w / AppConsts::WIDTH) * extraScale;
        // The bound counts the screen's own pixels, as the player sees them.
        const double bound = maxScale * s->contentsScaleFactor();
        if (scale > bound) scale = bound;
        setScale(scale);
    }
    double x, y;
    if (useAppSize || !scaleToScreenSize) {
        x = (w - AppConsts::WIDTH * scale) / 2;
        y = (h - AppConsts::HEIGHT * scale) / 2;
    } else {
        x = (w - width()) / 2;
        y = (h - height()) / 2;
    }
    if (alignTop) y = 0;
    // The centred y is half the spare height. On a 1000 x 480 stage fitted by width, 600 high at
    // scale 1.25, y is -60; doubled to -120, the bottom edge lies at 480.
    if (alignBottom) y = 2 * y;
    setX(x);
    setY(y);

    // In the screen's own coordinates, so each anchor's origin lies on its stage corner or edge.
    if (auto a = anchor(topLeftMc, "topLeftMc")) {
        // With y = -60 and scale 1.25 the anchor gets 48, and 48 * 1.25 - 60 is stage y 0.
        a->setX(-x / scale);
        a->setY(-y / scale);
    }
    if (auto a = anchor(topRightMc, "topRightMc")) {
        a->setX((w - x) / scale);
        a->setY(-y / scale);
    }
    if (auto a = anchor(bottomRightMc, "bottomRightMc")) {
        a->setX((w - x) / scale);
        a->setY((h - y) / scale);
    }
    if (auto a = anchor(bottomMc, "bottomMc")) a->setY((h - y) / scale);
}

}  // namespace games
