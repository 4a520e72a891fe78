/*
 * Fits a CanvasView to the spot's pad, centres and zooms it on the stage, and decides whether a
 * press paints or moves it. setSpot runs through setUpSpot, which sizes the canvas, sets the fit
 * zoom and then loads the base picture. Each zoom change ends in place(), which positions the
 * canvas and sets moveEnabled_; together with paintingEnabled_ and handMode_ that flag decides
 * what a press does. Zooming and placing need a stage and do nothing without one. While the
 * pointer is over the canvas, a frame listener keeps the brush ring, cursor and move hint up to
 * date.
 */
#include "games/view/paint/PaintView.h"

#include <algorithm>
#include <cmath>

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "coreLib/view/ImageLoader.h"
#include "games/consts/AppConsts.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/BrushVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/model/vo/TrainVO.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {

constexpr double kFadeSeconds = 0.5;
constexpr double kShowDelaySeconds = 1;
constexpr double kHintFadeSeconds = 0.2;

// A holder that passes every press on what it holds on to the canvas around it.
std::shared_ptr<platform::Sprite> passiveHolder() {
    auto holder = std::make_shared<platform::Sprite>();
    holder->setMouseEnabled(false);
    holder->setMouseChildren(false);
    return holder;
}

}  // namespace

// The canvas starts with an empty holder of arbitrary size, so that it exists for the listeners
// and the brush before the first spot brings a pad.
PaintView::PaintView() : canvas_(std::make_shared<CanvasView>(100, 100, 0, 0, passiveHolder())) {
    setName("paintView");
    log = platform::Logger("games.view.paint::PaintView");
    setVisible(false);
    setAlpha(0);
    addChild(holder_);
    holder_->addChild(canvas_);

    dragHint_ = platform::SymbolBuilder::create(DRAG_HINT_SYMBOL);
    if (!dragHint_) {
        log.error("no art for the move hint (\"{0}\"): moving shows only the hand cursor", DRAG_HINT_SYMBOL);
        // An empty clip takes the place of the missing art, so the code below can use dragHint_
        // without testing it.
        dragHint_ = std::make_shared<platform::MovieClip>();
    }
    dragHint_->setMouseEnabled(false);
    dragHint_->setMouseChildren(false);
    dragHint_->setVisible(false);
    dragHint_->setAlpha(0);
    addChild(dragHint_);

    // The canvas is ours alone: its listeners go with this screen.
    canvas_->addEventListener<platform::MouseEvent>(
        platform::MouseEvent::MOUSE_DOWN,
        std::function<void(platform::MouseEvent&)>([this](platform::MouseEvent& e) { onCanvasPress(e); }));
    canvas_->addEventListener(platform::MouseEvent::ROLL_OVER,
                              [this](platform::Event&) { pointerEntered(); });
    canvas_->addEventListener(platform::MouseEvent::ROLL_OUT, [this](platform::Event&) { pointerLeft(); });
    canvas_->addEventListener(CanvasView::PAINT_START, [this](platform::Event&) {
        dispatchEvent(
            corelib::ViewToMediatorNotificationEvent(AppConsts::CANVAS_PAINT_START, canvas_->color()));
    });
    // Replaces the brush values CanvasView starts with.
    setBrush(BrushVO(22, 4, 0xFF0000, 1));

    addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); });
}

void PaintView::onAddedToStage() {
    // Heard also for every child added below it: the stage is joined once.
    if (resizeListener_ || !stage()) return;
    resizeListener_ = stage()->listen(platform::Event::RESIZE, [this](platform::Event&) { onStageResize(); });
    // A move ends at a release anywhere, also over bare stage, so the canvas never sticks to the pointer.
    releaseListener_ =
        stage()->listen(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { endMove(); });
    // Earlier calls to place() returned without a stage, so the first placement happens here.
    place();
}

// The same spot again returns at once and keeps the paint. A null spot is only forgotten: the
// canvas keeps its picture, which stays visible while hide() fades the screen out.
void PaintView::setSpot(std::shared_ptr<SpotVO> spot) {
    if (spot && spot == spotVO_) return;
    // A bombing picture still on its way would land on the next spot's canvas.
    bombingLoader_ = nullptr;
    if (!spot) {
        spotVO_ = nullptr;
        return;
    }
    // The spot before may have left painting switched off, as a published bombing does.
    enablePainting();
    spotVO_ = std::move(spot);
    setUpSpot();
}

// Needs spotVO_ to be set. The canvas must have its new size before zoomFit() measures it and
// before loadBase() compares pictures with it.
void PaintView::setUpSpot() {
    const SpotVO& spot = *spotVO_;
    const auto pad = spot.trainVO ? spot.trainVO->getTrainPad() : nullptr;
    if (!pad) {
        log.error("setSpot() the spot has no train pad: nothing to paint on");
        return;
    }
    // Zero, negative, infinite and NaN factors become 2, since the factor is divided by below.
    const double factor = std::isfinite(spot.zoomFactor) && spot.zoomFactor > 0 ? spot.zoomFactor : 2;
    // With factor 2 and useZoomForScale the pad is painted at double size, and the base zoom of
    // 0.5 brings the composite picture back to the pad's own size.
    const double padScale = spot.useZoomForScale ? factor : 1;
    pad->setScale(padScale);
    auto holder = passiveHolder();
    holder->addChild(pad);
    // Set ahead of zoomFit(), because fitZoom() multiplies by it.
    canvas_->setBaseZoom(1 / factor);

    platform::Rectangle area;
    if (const auto drawArea = pad->getChildByName("drawArea"))
        area = {drawArea->x(), drawArea->y(), drawArea->width(), drawArea->height()};
    else {
        log.error("setSpot() the pad has no drawArea: the whole pad is painted");
        area = pad->localBounds();
    }
    // The draw area is measured in the pad's own units, so position and size are multiplied by the
    // pad's scale: x = 10.5 at scale 2 becomes 21. Fractions of the position are cut.
    canvas_->updateCanvasSize(
        area.width * padScale, area.height * padScale, static_cast<int>(area.x * padScale),
        static_cast<int>(area.y * padScale), holder, spot.trainVO->getTrainPadOverlay(),
        spot.trainVO->getTrainPadMultiplyOverlay(), spot.noAlphaForPaintArea, spot.saveZoom);
    zoomFit();
    loadBase();
}

// Takes the spot's own picture first, then the bombing's, which arrives later, and otherwise the
// empty pad.
void PaintView::loadBase() {
    const SpotVO& spot = *spotVO_;
    if (spot.bitmap) {
        const auto* picture = dynamic_cast<const platform::Bitmap*>(spot.bitmap.get());
        const auto pixels = picture ? picture->bitmapData() : spot.bitmapData;
        // Leaves here because setDrawing takes a snapshot itself; going on would add a second one
        // to the history.
        if (pixels) return loadPicture(pixels);
        log.error("setSpot() the spot's picture holds no pixels: painting starts on the empty pad");
    } else if (spot.bombingVO) {
        bombingLoader_ = std::make_shared<corelib::ImageLoader>();
        // The listener belongs to the loader, so a shared pointer inside it would make the loader
        // keep itself alive.
        const std::weak_ptr<corelib::ImageLoader> loader = bombingLoader_;
        bombingLoader_->addEventListener(platform::Event::COMPLETE, [this, loader](platform::Event&) {
            const auto done = loader.lock();
            // A loader that setSpot has dropped or replaced no longer matches, and its late
            // picture is ignored.
            if (!done || done != bombingLoader_) return;
            const auto picture = std::dynamic_pointer_cast<platform::Bitmap>(done->getContent());
            // done still holds the loader here, so it lives until the handler has finished with
            // its content.
            bombingLoader_ = nullptr;
            if (picture && picture->bitmapData()) loadPicture(picture->bitmapData());
        });
        // A picture that fails leaves the canvas empty, without a base snapshot.
        bombingLoader_->load(spot.bombingVO->image);
        return;
    }
    // Records the empty pad as the first snapshot, so the first stroke can be undone back to it.
    canvas_->captureImage();
}

// Fits three kinds of picture to a canvas, say 800 wide. With saveZoom 2, 1600 pixels are taken as
// a saved picture and setDrawing halves them. With saveZoom 2, 780 pixels are within 50 of the
// canvas, so tooBig keeps the size set here. With saveZoom 1, 395 pixels are within 10 of half the
// canvas, so they are first enlarged to 800.
void PaintView::loadPicture(const std::shared_ptr<platform::BitmapData>& pixels) {
    const double w = pixels->width();
    const double cw = canvas_->canvasWidth(), ch = canvas_->canvasHeight();
    const double saveZoom = canvas_->saveZoom();
    const bool tooBig = std::abs(w - cw) < 50 && saveZoom != 1;
    const bool tooSmall = std::abs(w - cw / 2) < 10 && saveZoom == 1;
    // A new display object on the same pixels: the spot's own picture is left as it is.
    auto picture = std::make_shared<platform::Bitmap>(pixels, true);
    // The size test keeps a picture without pixels from causing a division by zero in the scaling.
    if (tooSmall && pixels->width() > 0 && pixels->height() > 0) {
        auto scaled = std::make_shared<platform::BitmapData>(static_cast<int>(cw), static_cast<int>(ch));
        platform::DrawOptions options;
        options.matrix = platform::Matrix::scaling(cw / w, ch / pixels->height());
        options.smoothing = true;
        scaled->draw(*pixels, options);
        picture = std::make_shared<platform::Bitmap>(scaled, true);
    }
    // These sizes last only when tooBig is set; otherwise setDrawing puts 1 / saveZoom in their
    // place.
    picture->setWidth(cw);
    picture->setHeight(ch);
    canvas_->setDrawing(picture, tooBig);
}

void PaintView::show() {
    // Visible only from the start of the fade: an unseen canvas and toolbar must not take presses or
    // keys during the delay.
    platform::Tweener::to(*this, kFadeSeconds)
        .autoAlpha(1)
        .delay(kShowDelaySeconds)
        .ease(platform::Easing::quadOut);
}

void PaintView::hide() {
    platform::Tweener::to(*this, kFadeSeconds)
        .autoAlpha(0)
        .ease(platform::Easing::quadOut)
        .onComplete([this] {
            // A spot set up during the fade keeps its base picture and snapshot.
            if (!spotVO_) clear();
        });
}

// Leaves no base snapshot behind, so undo has nothing to step back to until the next stroke is
// flattened.
void PaintView::clear() {
    canvas_->destroy();
    enablePainting();
}

// Size, colour and opacity count from the next stroke on, while the blur also reaches strokes not
// yet flattened.
void PaintView::setBrush(const BrushVO& brush) {
    canvas_->setSize(brush.size);
    canvas_->setColor(static_cast<std::uint32_t>(brush.color));
    canvas_->setBlur(brush.blur);
    canvas_->setAlphaValue(brush.alpha);
}

// The zoom at which the canvas counts as fitted: an application scale of 1.2 and a base zoom of
// 0.5 give 0.6. Without a stage it is 0.
double PaintView::fitZoom() const {
    const platform::Stage* s = stage();
    return s ? AppConsts::getAppScale(*s) * canvas_->baseZoom() : 0;
}

void PaintView::setZoom(double zoom) {
    zoom_ = zoom;
    // The canvas is scaled before place(), which measures its size on screen.
    canvas_->setZoom(zoom);
    place();
}

void PaintView::onStageResize() {
    const platform::Stage* s = stage();
    if (zoomFollowsWidth_ && s)
        setZoom(s->stageWidth() / double(AppConsts::WIDTH));
    else
        place();
}

void PaintView::zoomIn() {
    const platform::Stage* s = stage();
    if (!s || !spotVO_ || !spotVO_->zoom) return;
    // Full screen is reported before or after the size it brings, whichever the window system
    // chooses: the zoom follows the width until the writer picks another one.
    zoomFollowsWidth_ = true;
    setZoom(s->stageWidth() / double(AppConsts::WIDTH));
}

// Steps through three zooms and back. With a width ratio of 1.2 and a fit of 0.6 the order is 0.6,
// 1.2, 2.4 and 0.6 again. The exact comparisons hold because zoom_ was stored from the same
// expressions; any other zoom, for instance after a resize, goes back to the fit.
void PaintView::zoomRotate() {
    const platform::Stage* s = stage();
    if (!s || !spotVO_ || !spotVO_->zoom) return;
    zoomFollowsWidth_ = false;
    const double fit = fitZoom();
    double in1 = s->stageWidth() / double(AppConsts::WIDTH);
    double in2 = 2 * in1;
    // The first step would equal the fit zoom and change nothing, so other steps are used: with
    // both at 1.2 the order is 1.2, 1.8, 4.8.
    if (fit == in1) {
        in1 = 1.5 * fit;
        in2 = 4 * s->stageWidth() / double(AppConsts::WIDTH);
    }
    if (zoom_ == fit)
        setZoom(in1);
    else if (zoom_ == in1)
        setZoom(in2);
    else
        setZoom(fit);
}

void PaintView::zoomFit() {
    if (!stage()) return;
    zoomFollowsWidth_ = false;
    setZoom(fitZoom());
}

void PaintView::place() {
    const platform::Stage* s = stage();
    if (!s) return;
    const double w = s->stageWidth(), h = s->stageHeight();
    const double shownWidth = canvas_->width(), shownHeight = canvas_->height();
    // A canvas at least as wide as the stage starts at the left edge, while the height is centred
    // in any case: 1000 on a stage of 600 gives y = -200.
    canvas_->setX(shownWidth < w ? (w - shownWidth) / 2 : 0);
    canvas_->setY((h - shownHeight) / 2);
    const bool atFit = zoom_ == fitZoom();
    // Away from the fit zoom the canvas can be moved even when it is smaller than the stage; at
    // the fit zoom the last line switches moving off.
    if (!(shownWidth < w && shownHeight < h && atFit)) {
        dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::ENABLE_ZOOM_AND_MOVE));
        moveEnabled_ = true;
    }
    if (atFit) moveEnabled_ = false;
}

void PaintView::undo() {
    canvas_->undo();
}

// Measured in the canvas's own coordinates, so the zoom plays no part. The border widens the zone
// above and below but not at the sides.
bool PaintView::inPaintZone() const {
    const double x = canvas_->mouseX(), y = canvas_->mouseY();
    return !(x < canvas_->canvasX() || x > canvas_->canvasX() + canvas_->canvasWidth() ||
             y < canvas_->canvasY() - MOVE_BORDER ||
             y > canvas_->canvasY() + canvas_->canvasHeight() + MOVE_BORDER);
}

void PaintView::onCanvasPress(platform::MouseEvent& press) {
    if (!paintingEnabled_ || handMode_) return;
    // While moving is off, a press outside the zone starts a stroke too; the canvas's mask hides
    // what falls outside the draw area.
    if (moveEnabled_ && !inPaintZone())
        startMove();
    else
        canvas_->onPaintStart(press);
}

void PaintView::startMove() {
    const platform::Stage* s = stage();
    if (!s || moving_) return;
    const double w = s->stageWidth(), h = s->stageHeight();
    const double shownWidth = canvas_->width(), shownHeight = canvas_->height();
    // The limits are for the canvas's position, not its edges. On a stage 800 wide, a canvas of
    // 1200 may go from -400 to 0 and one of 600 from 0 to 200.
    const double left = std::min(0.0, w - shownWidth), right = std::max(0.0, w - shownWidth);
    // A canvas shorter than the stage keeps the height placement gave it.
    const double top = shownHeight >= h ? h - shownHeight : canvas_->y();
    const double bottom = shownHeight >= h ? 0 : canvas_->y();
    moving_ = true;
    canvas_->startDrag(false, platform::Rectangle{left, top, right - left, bottom - top});
}

void PaintView::endMove() {
    // Every release on the stage comes here, including those that end a stroke.
    if (!moving_) return;
    moving_ = false;
    canvas_->stopDrag();
}

void PaintView::setHandMode(bool handMode) {
    handMode_ = handMode;
    // The second test keeps a repeated call from adding another listener. These presses go
    // straight to startMove(), so in hand mode the canvas moves even at the fit zoom.
    if (handMode_ && !handPressListener_) {
        // Captured before any control below hears the press, so every press on the screen moves.
        handPressListener_ = listen(
            platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { startMove(); }, true);
    } else if (!handMode_) {
        handPressListener_.reset();
    }
    updateCanvasInput();
}

void PaintView::updateCanvasInput() {
    const bool takesInput = paintingEnabled_ && !handMode_;
    canvas_->setMouseEnabled(takesInput);
    canvas_->setMouseChildren(takesInput);
    // With its mouse input off the canvas may not report the pointer leaving, so the ring is
    // removed and the cursor restored here.
    if (!takesInput) pointerLeft();
}

// Sends the notification at every call, also when painting was already on.
void PaintView::enablePainting() {
    paintingEnabled_ = true;
    updateCanvasInput();
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::ENABLE_SAVE_BUTTONS));
}

void PaintView::disablePainting() {
    paintingEnabled_ = false;
    updateCanvasInput();
}

std::shared_ptr<platform::BitmapData> PaintView::getCanvasBitmap() const {
    return canvas_->getDrawing();
}

std::shared_ptr<platform::BitmapData> PaintView::getCompleteBitmap() const {
    return canvas_->getDrawingWithBackground();
}

void PaintView::setPaintMode(const std::string& mode) {
    canvas_->setPaintMode(mode);
}

void PaintView::pointerEntered() {
    platform::Stage* s = stage();
    // frameListener_ also serves as the sign that the pointer is over the canvas, so a second
    // entry adds no second ring.
    if (!s || frameListener_) return;
    s->setCursorVisible(false);
    // A fade left over from pointerLeft() would go on changing the hint after it is reset below.
    platform::Tweener::killTweensOf(*dragHint_);
    dragHint_->setVisible(false);
    dragHint_->setAlpha(0);
    ring_ = canvas_->getCircle();
    // The ring lies under the pointer and would otherwise take the presses meant for the canvas.
    ring_->setMouseEnabled(false);
    addChild(ring_);
    frameListener_ = listen(platform::Event::ENTER_FRAME, [this](platform::Event&) { pointerFrame(); });
    // Run at once, so the ring is at the pointer from the start and not only from the next frame.
    pointerFrame();
}

void PaintView::pointerFrame() {
    platform::Stage* s = stage();
    if (!s || !ring_) return;
    const double x = mouseX(), y = mouseY();
    ring_->setX(x);
    ring_->setY(y);
    dragHint_->setX(x);
    dragHint_->setY(y);
    if (!inPaintZone()) {
        if (moveEnabled_) {
            s->setCursor(platform::Cursor::Hand);
            // This runs every frame; once the fade has made the hint visible, the test keeps it
            // from being started again.
            if (!dragHint_->visible())
                platform::Tweener::to(*dragHint_, kHintFadeSeconds)
                    .autoAlpha(1)
                    .ease(platform::Easing::quadOut);
        }
        s->setCursorVisible(true);
        ring_->setVisible(false);
    } else {
        s->setCursor(platform::Cursor::Auto);
        s->setCursorVisible(false);
        // Fades out only from full opacity, so the fade starts once. A hint still fading in when
        // the pointer returns finishes that first.
        if (dragHint_->alpha() == 1)
            platform::Tweener::to(*dragHint_, kHintFadeSeconds).autoAlpha(0).ease(platform::Easing::quadOut);
        ring_->setVisible(true);
    }
}

void PaintView::pointerLeft() {
    // Lets updateCanvasInput() call this at any time: without a pointer over the canvas there is
    // nothing to undo.
    if (!frameListener_) return;
    frameListener_.reset();
    if (platform::Stage* s = stage()) {
        s->setCursor(platform::Cursor::Auto);
        s->setCursorVisible(true);
    }
    removeChild(ring_.get());
    ring_ = nullptr;
    platform::Tweener::to(*dragHint_, kHintFadeSeconds).autoAlpha(0).ease(platform::Easing::sineIn);
}

}  // namespace games
