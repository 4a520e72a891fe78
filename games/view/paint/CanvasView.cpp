/*
 * Turns pointer strokes into StrokeLayer children of canvasContainer_ and folds them into one
 * bitmap when a stroke ends. onPaintStart makes the layer and a frame listener; on each frame
 * paintStep hands over to the raw, smooth or straight step. The release only lowers isPainting_: a
 * later step notices it and calls endStroke, which leads to captureImage. That keeps the newest
 * picture whole and older ones as patches, which undo and historyImages copy back. The layer, the
 * snapshot shown and the pointer positions all share the coordinates of canvasContainer_.
 */
#include "games/view/paint/CanvasView.h"

#include <algorithm>
#include <cmath>

#include "games/view/paint/StrokeLayer.h"
#include "platform/display/Keyboard.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/CpuRenderer.h"

namespace games {

namespace {

// A picture's side from a size in canvas units: fractions cut, nothing for what is no size.
int whole(double v) {
    // The negated test also catches NaN, for which v <= 0 would be false; 99.7 passes on and
    // becomes 99.
    if (!(v > 0)) return 0;
    // Capped before the cast, because converting a double beyond the range of int is undefined;
    // infinity ends as 1 << 30.
    return static_cast<int>(std::min(v, double(1 << 30)));
}

platform::Rectangle toRectangle(const platform::IntRect& r) {
    return {double(r.x), double(r.y), double(r.width), double(r.height)};
}

}  // namespace

CanvasView::CanvasView(double canvasWidth, double canvasHeight, int canvasX, int canvasY,
                       std::shared_ptr<platform::DisplayObject> background)
    : canvasWidth_(canvasWidth),
      canvasHeight_(canvasHeight),
      canvasX_(canvasX),
      canvasY_(canvasY),
      background_(std::move(background)),
      container_(std::make_shared<platform::Sprite>()),
      canvasContainer_(std::make_shared<platform::Sprite>()) {
    log = platform::Logger("games.view.paint::CanvasView");
    // Added once here and not in build(), which runs again for each new pad and replaces only the
    // mask beside it.
    container_->addChild(canvasContainer_);
    build();
    // The keys are heard for the whole run, from the first time the canvas is shown.
    addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
        // The canvas can join a stage more than once; a filled keyListeners_ shows that the keys
        // are already heard.
        if (!keyListeners_.empty() || !stage()) return;
        startListening(*stage());
    });
}

// Runs from the constructor and again at the end of updateCanvasSize, which has taken the old
// children out by then. The order of the addChild calls is the order of depth, so the overlay has
// to come last.
void CanvasView::build() {
    if (background_) addChild(background_);
    container_->setX(canvasX_);
    container_->setY(canvasY_);
    // The old mask has the size of the former draw area, so it is replaced rather than kept.
    if (mask_) container_->removeChild(mask_);
    // Only the mask's rectangle counts: it cuts every stroke to the draw area.
    mask_ =
        std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(drawWidth(), drawHeight()));
    container_->addChild(mask_);
    container_->setMask(mask_);
    addChild(container_);
    if (overlay_) addChild(overlay_);
}

void CanvasView::startListening(platform::Stage& stage) {
    // Makes the handler for either direction: held is copied into it, so key down stores true and
    // key up false. Repeated key-down events just store true again.
    auto spaceTo = [this](bool held) {
        return std::function<void(platform::KeyboardEvent&)>([this, held](platform::KeyboardEvent& e) {
            if (e.keyCode() == platform::Keyboard::SPACE) straightLine_ = held;
        });
    };
    keyListeners_.push_back(stage.listen(platform::KeyboardEvent::KEY_DOWN, spaceTo(true)));
    keyListeners_.push_back(stage.listen(platform::KeyboardEvent::KEY_UP, spaceTo(false)));
}

// Listens on the stage, not on the canvas, so a release outside the canvas counts too. The
// subscription drops itself at the first release, and the next press makes a new one.
void CanvasView::listenForRelease() {
    if (releaseListener_ || !stage()) return;
    releaseListener_ = stage()->listen(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) {
        // Only the flag changes here. The stroke is finished by the step of a later frame, which
        // lets smoothStep draw the point it still holds.
        isPainting_ = false;
        releaseListener_.reset();
    });
}

void CanvasView::updateCanvasSize(double canvasWidth, double canvasHeight, int canvasX, int canvasY,
                                  std::shared_ptr<platform::DisplayObject> background,
                                  std::shared_ptr<platform::DisplayObject> overlay,
                                  std::shared_ptr<platform::DisplayObject> multiplyOverlay,
                                  bool noAlphaForPaintArea, double saveZoom) {
    canvasWidth_ = canvasWidth;
    canvasHeight_ = canvasHeight;
    canvasX_ = canvasX;
    canvasY_ = canvasY;
    noAlphaForPaintArea_ = noAlphaForPaintArea;
    saveZoom_ = saveZoom;
    // The snapshots and patches have the size of the former draw area and cannot be carried over
    // to the new one.
    destroy();
    // Taken out although it is kept, so that build() can put it back above the new background.
    removeChild(container_.get());
    if (background_) removeChild(background_.get());
    if (overlay_) removeChild(overlay_.get());
    background_ = std::move(background);
    overlay_ = std::move(overlay);
    multiplyOverlay_ = std::move(multiplyOverlay);
    if (multiplyOverlay_ && multiplyOverlay_->parent())
        multiplyOverlay_->parent()->removeChild(multiplyOverlay_);
    build();
}

platform::Point CanvasView::pointer() const {
    return {canvasContainer_->mouseX(), canvasContainer_->mouseY()};
}

double CanvasView::strokeBlur() const {
    // Strokes live in canvas units: the blur on screen without the zoom.
    return zoom_ > 0 && std::isfinite(zoom_) ? currentBlur_ / zoom_ : blur_;
}

void CanvasView::setBlur(double blur) {
    blur_ = blur;
    setCurrentBlur(blur_ * zoom_);
}

// Reaches only the layers in canvasItems_; flattened strokes are pixels and keep the blur they
// were drawn with.
void CanvasView::setCurrentBlur(double currentBlur) {
    currentBlur_ = currentBlur;
    for (const auto& layer : canvasItems_)
        layer->setBlur(strokeBlur());
}

void CanvasView::setZoom(double zoom) {
    // Must be stored before setCurrentBlur, since strokeBlur() divides by it. Going from zoom 1 to
    // 2 with blur 4, the old value would give the open strokes 8 / 1 = 8 instead of 8 / 2 = 4.
    zoom_ = zoom;
    setScale(zoom);
    setCurrentBlur(blur_ * zoom_);
}

void CanvasView::onPaintStart(const platform::MouseEvent& press) {
    isPainting_ = true;
    stroke_ =
        std::make_shared<StrokeLayer>(drawWidth(), drawHeight(), size_, color_, strokeBlur(), blurQuality);
    stroke_->setAlpha(alphaValue_);
    canvasContainer_->addChild(stroke_);
    // Also listed here so that setCurrentBlur finds the layer until captureImage empties the list.
    canvasItems_.push_back(stroke_);
    // Samples left from an earlier stroke would otherwise be joined to this one.
    pointStack_.clear();
    // A press can come after a release but before the step that ends the earlier stroke. The
    // listener is then still there and is kept, so each frame makes one step; the earlier layer
    // stays in canvasContainer_ and is flattened with the new one.
    if (!frameListener_)
        frameListener_ = listen(platform::Event::ENTER_FRAME, [this](platform::Event&) { paintStep(); });
    listenForRelease();
    // Starts one unit up and left of the press, so that a click without movement still has a
    // segment to draw: a press at (50, 40) runs from (49, 39) to (50, 40).
    prevFrom_ = canvasContainer_->globalToLocal({press.stageX(), press.stageY()}) - platform::Point{1, 1};
    paintStep();
    dispatchEvent(platform::Event(PAINT_START));
}

void CanvasView::paintStep() {
    // Tested at every step, so pressing or releasing Space during a stroke changes how the rest of
    // it is drawn.
    if (straightLine_)
        straightStep();
    else if (paintMode_ == MODE_SMOOTH)
        smoothStep();
    else
        rawStep();
}

void CanvasView::rawStep() {
    if (!isPainting_) {
        endStroke();
        return;
    }
    const platform::Point to = pointer();
    stroke_->drawSegment(prevFrom_, to);
    prevFrom_ = to;
}

// Holds back one point while the pointer is down. Samples at x = 0, 10, 20 give: store 0 and draw
// nothing; store 5 and draw to 0; store 12.5 and draw to 5. After the release one step draws to
// 12.5, and the next finds the stack empty and ends the stroke.
void CanvasView::smoothStep() {
    if (isPainting_) pointStack_.push_back(pointer());
    if (pointStack_.empty()) {
        endStroke();
        return;
    }
    // Each point drawn is the average of the last one and the newest sample: the line runs a frame behind.
    const size_t n = pointStack_.size();
    // The average replaces the sample in the stack, so the next sample is averaged with a smoothed
    // point and not with the raw one.
    if (n >= 2) pointStack_[n - 1] = (pointStack_[n - 1] + pointStack_[n - 2]) * 0.5;
    if (static_cast<int>(n) >= stackLength || !isPainting_) {
        const platform::Point to = pointStack_.front();
        stroke_->drawSegment(prevFrom_, to);
        pointStack_.erase(pointStack_.begin());
        prevFrom_ = to;
    }
}

void CanvasView::straightStep() {
    if (!isPainting_) {
        endStroke();
        return;
    }
    // prevFrom_ stays where it is, so each step wipes the line and draws a single segment from
    // that fixed point to the pointer.
    stroke_->clearLine();
    stroke_->drawSegment(prevFrom_, pointer());
}

// The frame listener goes first because the steps use stroke_ unchecked, and it is empty from here
// until the next press. PAINT_END goes out while the layer is still in canvasItems_.
void CanvasView::endStroke() {
    frameListener_.reset();
    dispatchEvent(platform::Event(PAINT_END));
    captureImage();
    stroke_.reset();
}

int CanvasView::drawWidth() const {
    return whole(canvasWidth_);
}

int CanvasView::drawHeight() const {
    return whole(canvasHeight_);
}

// Gives an empty rectangle when there are no strokes, but no value at all when something else lies
// in the container, such as the picture setDrawing puts there.
std::optional<platform::IntRect> CanvasView::strokesOverSnapshot() const {
    platform::IntRect strokes;
    for (const auto& child : canvasContainer_->children()) {
        if (child == shown_) continue;
        const auto* layer = dynamic_cast<const StrokeLayer*>(child.get());
        if (!layer) return std::nullopt;
        strokes = strokes.united(layer->extent());
    }
    return strokes;
}

// Has two ways: patch a copy of the snapshot where strokes lie, or draw the paint into a new
// picture. The local whole hides the function of that name in this method.
std::pair<std::shared_ptr<platform::BitmapData>, platform::IntRect> CanvasView::flatten() const {
    const platform::IntRect whole{0, 0, drawWidth(), drawHeight()};
    const auto* snapshot = shown_ ? shown_->bitmapData().get() : nullptr;
    const auto strokes = strokesOverSnapshot();
    // When the paint is the snapshot and strokes, the new picture differs from it only where they lie.
    const bool strokesOnly = strokes && (!snapshot || snapshot->rect() == whole);
    const platform::IntRect area = strokesOnly ? *strokes : whole;
    std::shared_ptr<platform::BitmapData> paint;
    if (strokesOnly && snapshot) {
        paint = std::make_shared<platform::BitmapData>(*snapshot);
        // The area is emptied first because drawing the container puts the snapshot there again.
        // Over its own copy, a half-opaque pixel would come out at 0.75 instead of 0.5.
        paint->fillRect(area, 0);
    } else {
        paint = std::make_shared<platform::BitmapData>(whole.width, whole.height);
    }
    platform::DrawOptions options;
    options.clip = toRectangle(area);
    if (!area.isEmpty()) platform::CpuRenderer::draw(*paint, *canvasContainer_, options);
    // Without a snapshot to start from there is nothing to compare with, so the whole draw area
    // counts as changed.
    return {paint, strokesOnly && snapshot ? area : whole};
}

void CanvasView::showSnapshot(std::shared_ptr<platform::BitmapData> snapshot) {
    canvasContainer_->removeChildren();
    // Smoothed like the strokes, so that a stroke looks the same before and after it is flattened.
    shown_ = std::make_shared<platform::Bitmap>(std::move(snapshot), true);
    canvasContainer_->addChild(shown_);
}

void CanvasView::captureImage() {
    auto [snapshot, changed] = flatten();
    if (newest_) {
        // The newest snapshot as it was, where the new one differs from it.
        const platform::IntRect area = changed.intersection(newest_->rect());
        // Cut from newest_ before it is replaced below; the new snapshot no longer has these
        // pixels.
        Patch patch{area, platform::BitmapData(area.width, area.height)};
        patch.pixels.copyPixels(*newest_, area, 0, 0);
        older_.insert(older_.begin(), std::move(patch));
        // Six patches and the newest snapshot make seven pictures; one more flatten drops the
        // oldest patch.
        if (older_.size() > static_cast<size_t>(historySize)) older_.pop_back();
    }
    // Snapshots never change, so the one shown is the newest of the history itself.
    newest_ = snapshot;
    showSnapshot(std::move(snapshot));
    // showSnapshot has taken the layers off the canvas; left in this list they would still be
    // blurred anew at each zoom change.
    canvasItems_.clear();
}

// Each patch fits only the picture right after it in time, so the copies are built in a chain from
// images.back(). The first entry is the snapshot on show itself, not a copy: writing into it would
// change the canvas.
std::vector<std::shared_ptr<platform::BitmapData>> CanvasView::historyImages() const {
    std::vector<std::shared_ptr<platform::BitmapData>> images;
    if (!newest_) return images;
    images.push_back(newest_);
    for (const Patch& patch : older_) {
        auto older = std::make_shared<platform::BitmapData>(*images.back());
        older->copyPixels(patch.pixels, patch.pixels.rect(), patch.area.x, patch.area.y);
        images.push_back(std::move(older));
    }
    return images;
}

void CanvasView::undo() {
    if (!newest_) return;
    // shown_ stays, so the next stroke is still flattened onto this picture. With newest_ empty,
    // that flatten stores no patch and starts the history again.
    if (older_.empty()) {
        newest_.reset();
        return;
    }
    // Patched on a copy, because the bitmap on show and callers of historyImages() may share the
    // pixels of newest_.
    auto previous = std::make_shared<platform::BitmapData>(*newest_);
    previous->copyPixels(older_.front().pixels, older_.front().pixels.rect(), older_.front().area.x,
                         older_.front().area.y);
    older_.erase(older_.begin());
    newest_ = previous;
    showSnapshot(std::move(previous));
}

void CanvasView::destroy() {
    newest_.reset();
    older_.clear();
    canvasContainer_->removeChildren();
    // Has to go along with the children, or flatten() would start the next picture from the old
    // snapshot.
    shown_.reset();
    canvasItems_.clear();
}

// Draws the layer at canvas size first and scales the result: a draw area 800 wide with saveZoom_
// 2 gives 1600 pixels. Fractions of a pixel are cut.
std::shared_ptr<platform::BitmapData> CanvasView::getDrawing() const {
    platform::BitmapData paint(drawWidth(), drawHeight());
    platform::CpuRenderer::draw(paint, *container_);
    auto drawing = std::make_shared<platform::BitmapData>(whole(paint.width() * saveZoom_),
                                                          whole(paint.height() * saveZoom_));
    platform::DrawOptions options;
    options.matrix = platform::Matrix::scaling(saveZoom_, saveZoom_);
    drawing->draw(paint, options);
    return drawing;
}

// The background sets the size, so without one the picture is empty. Drawing the whole view brings
// in the layers in the depth order build() gave them; 1000 wide at baseZoom_ 0.5 becomes 500.
std::shared_ptr<platform::BitmapData> CanvasView::getDrawingWithBackground() const {
    platform::BitmapData canvas(background_ ? whole(background_->width()) : 0,
                                background_ ? whole(background_->height()) : 0);
    platform::CpuRenderer::draw(canvas, *this);
    auto composite = std::make_shared<platform::BitmapData>(whole(canvas.width() * baseZoom_),
                                                            whole(canvas.height() * baseZoom_));
    platform::DrawOptions options;
    options.matrix = platform::Matrix::scaling(baseZoom_, baseZoom_);
    options.smoothing = true;
    composite->draw(canvas, options);
    return composite;
}

void CanvasView::setDrawing(std::shared_ptr<platform::Bitmap> img, bool isTooBig) {
    if (!img) {
        log.error("no picture to load; the paint stays as it is");
        return;
    }
    canvasContainer_->removeChildren();
    // With no snapshot shown and a child that is no stroke, flatten() draws the whole area anew,
    // and the patch kept for undo covers all of it.
    shown_.reset();
    if (!isTooBig) {
        // Replaces any scale the caller set: with saveZoom_ 2 a picture 1600 pixels wide shows 800
        // wide, the reverse of getDrawing().
        img->setScaleX(1 / saveZoom_);
        img->setScaleY(1 / saveZoom_);
    }
    img->setX(0);
    img->setY(0);
    canvasContainer_->addChild(img);
    captureImage();
}

// Uses the size and zoom of the moment; a ring already handed out does not follow later changes.
// Size 20 at zoom 2 gives a white radius of 20 and a black one of 18.
std::shared_ptr<platform::DisplayObject> CanvasView::getCircle() const {
    auto ring = std::make_shared<platform::Shape>();
    const double radius = size_ / 2.0 * zoom_;
    ring->graphics().lineStyle(1, 0xFFFFFF);
    ring->graphics().drawCircle(0, 0, radius);
    ring->graphics().lineStyle(1, 0x000000);
    ring->graphics().drawCircle(0, 0, radius - 2);
    return ring;
}

}  // namespace games
