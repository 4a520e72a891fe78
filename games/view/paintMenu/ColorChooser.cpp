/*
 * Lets the user pick a hue from a drawn field and then a shade of it from a strip of bands. A
 * press on the field or the strip starts a pick, which samples the pointer at the press, at each
 * move on the stage and at the release. A new hue redraws the strip and takes a fresh snapshot of
 * it, while a shade pick only reads that snapshot. Both paths end in report(), which tints the
 * preview and dispatches the colour.
 */
#include "games/view/paintMenu/ColorChooser.h"

#include "coreLib/utils/ColorUtils.h"
#include "games/view/paint/PaintEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/render/ColorTransform.h"
#include "platform/render/CpuRenderer.h"

namespace games {

namespace {

constexpr int kMiddleBand = ColorChooser::BANDS / 2;
// Where shades are read in the strip: after a new hue, and after a pick on the strip.
constexpr int kHueShadeX = 10;
constexpr int kPickShadeX = 20;

platform::BitmapData snapshotOf(const platform::DisplayObject& object, int width, int height) {
    platform::BitmapData snapshot(width, height, 0);
    platform::CpuRenderer::draw(snapshot, object);
    return snapshot;
}

}  // namespace

ColorChooser::ColorChooser(std::shared_ptr<platform::MovieClip> container)
    : container_(std::move(container)) {
    log = platform::Logger("games.view.paintMenu::ColorChooser");
    if (container_) {
        field_ = container_->getChild<platform::MovieClip>("colorMc");
        cross_ = container_->getChildByName("cross");
        strip_ = container_->getChild<platform::MovieClip>("greyContainer");
        marker_ = container_->getChildByName("colorTriangle");
        spray_ = container_->getChildByName("spray");
        if (strip_) stripPart_ = strip_->getChildByName("mc");
    }
    if (!field_ || !cross_ || !strip_ || !stripPart_ || !marker_ || !spray_) {
        log.error(
            "the brush panel's body lacks colorMc, cross, greyContainer with mc, colorTriangle or "
            "spray: no colours can be chosen");
        // With these two null and no press listener registered, no pick can start, so the children
        // that may be missing are not touched later; getColor() stays 0.
        field_ = nullptr;
        strip_ = nullptr;
        return;
    }
    stripWidth_ = static_cast<int>(strip_->width());
    stripHeight_ = static_cast<int>(strip_->height());
    stripPart_->setVisible(false);
    marker_->setMouseEnabled(false);
    // The cross lies on the field: presses on it are picks on the field.
    cross_->setMouseEnabled(false);
    fieldSnapshot_ =
        snapshotOf(*field_, static_cast<int>(field_->width()), static_cast<int>(field_->height()));
    stripSnapshot_ = snapshotOf(*strip_, stripWidth_, stripHeight_);

    // The cross stands in the container's units; subtracting the field's origin gives the pixel in
    // the snapshot. A cross at x 130 over a field at x 30 reads column 100.
    mainColor_ = fieldSnapshot_.getPixel(static_cast<int>(cross_->x() - field_->x()),
                                         static_cast<int>(cross_->y() - field_->y()));
    // This also reads a shade at the marker's drawn position; the steps below replace it with the
    // middle one and move the marker to match.
    fillStrip();
    // The top of the middle band: the hue itself.
    realColor_ = stripSnapshot_.getPixel(kPickShadeX, static_cast<int>(stripHeight_ / 2.0));
    marker_->setY(strip_->y() + stripHeight_ / 2.0);
    report();

    fieldPress_ =
        field_->listen(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { startPick(Pick::Hue); });
    stripPress_ = strip_->listen(platform::MouseEvent::MOUSE_DOWN,
                                 [this](platform::Event&) { startPick(Pick::Shade); });
}

// removePickListeners() sets pick_ back to None, so it has to run before the new kind is stored.
// Sampling at once makes a click without any movement count as a pick.
void ColorChooser::startPick(Pick pick) {
    platform::Stage* stage = container_->stage();
    if (!stage) return;
    removePickListeners();
    pick_ = pick;
    sample();
    // Listening on the stage keeps the pick alive when the pointer leaves the field or the strip
    // with the button down.
    moveListener_ = stage->listen(platform::MouseEvent::MOUSE_MOVE, [this](platform::Event&) { sample(); });
    releaseListener_ = stage->listen(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { endPick(); });
}

// The release position is sampled first: removing the listeners clears pick_, after which sample()
// does nothing.
void ColorChooser::endPick() {
    sample();
    removePickListeners();
}

void ColorChooser::removePickListeners() {
    moveListener_.reset();
    releaseListener_.reset();
    pick_ = Pick::None;
}

void ColorChooser::sample() {
    if (pick_ == Pick::Hue)
        pickHue();
    else if (pick_ == Pick::Shade)
        pickShade();
}

void ColorChooser::pickHue() {
    const double x = field_->mouseX(), y = field_->mouseY();
    // A position outside the field or exactly on its edge keeps the last hue; the pick goes on if
    // the pointer comes back in.
    if (!(x > 0 && x < field_->width() && y > 0 && y < field_->height())) return;
    mainColor_ = fieldSnapshot_.getPixel(static_cast<int>(x), static_cast<int>(y));
    // The cross is a child of the container, so it takes the pointer in the container's units, not
    // the field's x and y used for the snapshot.
    cross_->setX(container_->mouseX());
    cross_->setY(container_->mouseY());
    fillStrip();
    report();
}

// Only the row decides the shade, since the column read is fixed. mainColor_ and the bands stay as
// they are.
void ColorChooser::pickShade() {
    const double x = strip_->mouseX(), y = strip_->mouseY();
    if (!(x > 0 && x < stripWidth_ && y > 0 && y < stripHeight_)) return;
    realColor_ = stripSnapshot_.getPixel(kPickShadeX, static_cast<int>(y));
    marker_->setY(container_->mouseY());
    report();
}

void ColorChooser::fillStrip() {
    platform::Graphics& g = strip_->graphics();
    g.clear();
    const double bandHeight = stripHeight_ / static_cast<double>(BANDS);
    const double bandWidth = stripPart_->width();
    for (int i = 0; i < BANDS; ++i) {
        std::uint32_t color = mainColor_;
        // With 60 bands the middle one is 30: band 0 is lightened by 30/30, band 15 by 15/30, band
        // 30 keeps the hue, and band 59 is darkened by 29/30.
        if (i < kMiddleBand)
            color = corelib::ColorUtils::lighten(mainColor_,
                                                 (kMiddleBand - i) / static_cast<double>(kMiddleBand));
        else if (i > kMiddleBand)
            color =
                corelib::ColorUtils::darken(mainColor_, (i - kMiddleBand) / static_cast<double>(kMiddleBand));
        g.beginFill(color);
        g.drawRect(0, i * bandHeight, bandWidth, bandHeight);
        g.endFill();
    }
    // Has to follow the drawing, or the shade read next would still belong to the previous hue.
    stripSnapshot_ = snapshotOf(*strip_, stripWidth_, stripHeight_);
    // A new hue keeps the shade position the marker shows.
    realColor_ = stripSnapshot_.getPixel(kHueShadeX, static_cast<int>(marker_->y() - strip_->y()));
}

void ColorChooser::report() {
    spray_->setColorTransform(platform::ColorTransform::tint(realColor_));
    dispatchEvent(PaintEvent(PaintEvent::COLOR_CHANGE, realColor_));
}

}  // namespace games
