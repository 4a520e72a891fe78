/*
 * Turns the chosen cap, the blur slider and the colour into one brush and dispatches it as
 * CHANGE_BRUSH when one of them changes. The cap sets the base size and the slider's range; the
 * blur then gives the final size and opacity and is remembered for each cap. Colours come from the
 * chooser or the recent colours and pass through setColor(). initialize() has to find the art and
 * build the slider before this works; with incomplete art the controls stay unwired. The rest
 * places, drags, folds and fades the panel.
 */
#include "games/view/paintMenu/PaintMenu.h"

#include <algorithm>
#include <cmath>

#include "coreLib/events/ObjectEvent.h"
#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "coreLib/ui/slider/Slider.h"
#include "games/consts/AppConsts.h"
#include "games/model/vo/BrushVO.h"
#include "games/view/paint/PaintEvent.h"
#include "games/view/paintMenu/ColorChooser.h"
#include "games/view/paintMenu/LastColorsView.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "platform/render/BlurFilter.h"
#include "platform/render/ColorTransform.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {

constexpr double kFadeSeconds = 0.5;
constexpr double kFoldSeconds = 0.5;
constexpr double kSelectedAlpha = 1;
constexpr double kUnselectedAlpha = 0.7;
constexpr int kSelectedFrame = 1;
constexpr int kUnselectedFrame = 2;
// The preview dot is drawn 5 units across.
constexpr double kPreviewUnit = 5;
// The opacity at a cap's maximum blur.
constexpr double kLowestAlpha = 0.2;
// A header press that moves less than this many units (times the app scale) is a click.
constexpr double kClickSlop = 10;
// Where the panel goes when the stage has become too small for it.
constexpr double kFallbackPosition = 100;
constexpr double kScaleFactor = 0.75;
constexpr double kMinScale = 1;
constexpr double kMaxScale = 2;
// The slider's range and value before the first cap sets its own.
constexpr double kInitialSliderMax = 10;
constexpr double kInitialSliderValue = 2;

// Colours of the recent colours at the start, oldest first: the panel's start colour ends up first.
constexpr std::uint32_t kSeedColors[] = {0xFFFFFF, 0xCCCCCC, 0x999999, 0x666666,
                                         0x333333, 0x000000, 0xFF0000};

}  // namespace

const PaintMenu::Cap PaintMenu::CAPS[4] = {
    {SKINNY_CAP, "skinnyBtn", 2, 2, 20, 2, 1.2, 8},
    {REGULAR_CAP, "regularBtn", 8, 3, 9, 3, 4, 6},
    {FAT_CAP, "fatBtn", 20, 3, 12, 4, 2, 7.5},
    // Its default blur lies below its minimum: the slider raises it to 10.
    {SUPER_FAT_CAP, "superFatBtn", 40, 10, 30, 4, 2, 20},
};

// Sets up the log alone. Until initialize() has built the slider and the recent colours,
// setCapType() and addLastColor() change nothing.
PaintMenu::PaintMenu() {
    log = platform::Logger("games.view.paintMenu::PaintMenu");
}

void PaintMenu::initialize() {
    setVisible(false);
    setAlpha(0);
    // Drops itself when it first runs, so adding the panel to a stage again does not repeat
    // onAddedToStage().
    addedListener_ = listen(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
        addedListener_.reset();
        onAddedToStage();
    });
    if (!platform::SymbolBuilder::fill(*this, SYMBOL)) {
        log.error("no art for the brush panel (\"{0}\"): brushes can't be chosen", SYMBOL);
        return;
    }
    headerDragBtn_ = getChild<platform::SimpleButton>("headerDragBtn");
    closeBtn_ = getChild<platform::SimpleButton>("closeBtn");
    container_ = getChild<platform::MovieClip>("container");
    auto sliderClip = container_ ? container_->getChild<platform::MovieClip>("blurSlider") : nullptr;
    spray_ = container_ ? container_->getChildByName("spray") : nullptr;
    auto placeholder = container_ ? container_->getChildByName("lastColorsContainer") : nullptr;
    // The map is keyed by cap type, so a missing button shows up as fewer than four entries in the
    // check below.
    for (const Cap& cap : CAPS)
        if (auto button = container_ ? container_->getChild<platform::MovieClip>(cap.button) : nullptr)
            capButtons_[cap.type] = button;
    if (!headerDragBtn_ || !closeBtn_ || !sliderClip || !spray_ || !placeholder || capButtons_.size() != 4) {
        log.error(
            "the art of \"{0}\" lacks headerDragBtn, closeBtn or container with spray, blurSlider, "
            "lastColorsContainer and the four cap buttons: brushes can't be chosen",
            SYMBOL);
        // A null container_ marks the panel as unusable: updatePosition() and openContainer() test
        // for it, while slider_ and lastColors_, still null here, stop setCapType() and
        // addLastColor().
        container_ = nullptr;
        return;
    }

    // The start values are set before the change listener is attached, because onBlurChange()
    // stores the blur under currentType_ and no cap has been chosen yet.
    slider_ = std::make_shared<corelib::Slider>(sliderClip);
    slider_->setMin(0);
    slider_->setMax(kInitialSliderMax);
    slider_->setValue(kInitialSliderValue);
    slider_->addEventListener<corelib::ObjectEvent>(corelib::Slider::CHANGE, [this](corelib::ObjectEvent& e) {
        if (const auto* blur = std::any_cast<double>(&e.data)) onBlurChange(*blur);
    });
    closeBtn_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { hide(); });

    // The chooser reports its first colour inside its constructor, before the listener below
    // exists, so currentColor_ keeps its own start value.
    colorChooser_ = std::make_shared<ColorChooser>(container_);
    colorChooser_->addEventListener<PaintEvent>(PaintEvent::COLOR_CHANGE,
                                                [this](PaintEvent& e) { setColor(e.color(), false); });

    headerDragBtn_->addEventListener(platform::MouseEvent::MOUSE_DOWN,
                                     [this](platform::Event&) { startHeaderDrag(); });
    for (const auto& [type, button] : capButtons_) {
        button->setButtonMode(true);
        button->setMouseChildren(false);
        button->addEventListener(platform::MouseEvent::CLICK,
                                 [this, id = type](platform::Event&) { setCapType(id); });
    }
    // Needs slider_, spray_ and capButtons_, and gives size and blur the values of a real cap
    // before a colour pick can reach updateBrush().
    setCapType(FAT_CAP);

    lastColors_ = std::make_shared<LastColorsView>();
    // Each new colour goes to the front, so the last seed, 0xFF0000, ends up first and
    // highlighted.
    for (std::uint32_t color : kSeedColors)
        lastColors_->addColor(color);
    lastColors_->setX(placeholder->x());
    lastColors_->setY(placeholder->y());
    container_->addChild(lastColors_);
    placeholder->setVisible(false);
    lastColors_->addEventListener<PaintEvent>(PaintEvent::COLOR_CHANGE,
                                              [this](PaintEvent& e) { setColor(e.color(), true); });

    // Replaces the tint the chooser gave the preview while it was built, so the dot shows the
    // colour the brush has.
    spray_->setColorTransform(platform::ColorTransform::tint(currentColor_));
}

void PaintMenu::show() {
    View::show();
    // The first show selects the fat cap again, even if another was set since initialize(), and so
    // dispatches the brush anew. Later shows keep the current cap.
    if (isFirstShow_) {
        isFirstShow_ = false;
        setCapType(FAT_CAP);
    }
    openContainer(true);
    setMouseEnabled(true);
    setMouseChildren(true);
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(1).ease(platform::Easing::quadOut);
}

// Input goes off at once, so the panel takes no clicks while it fades; show() turns it on again.
void PaintMenu::hide() {
    setMouseEnabled(false);
    setMouseChildren(false);
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(0).ease(platform::Easing::quadOut);
}

void PaintMenu::addLastColor(std::uint32_t color) {
    if (lastColors_) lastColors_->addColor(color);
}

// The buttons and the cap's constants come before the slider: onBlurChange() works with
// currentType_, baseSize_ and sizeBlurFactor_, so they must belong to the new cap when the
// slider's value changes. An unknown type is logged and leaves the current cap in place.
void PaintMenu::setCapType(const std::string& type) {
    const Cap* cap =
        std::find_if(std::begin(CAPS), std::end(CAPS), [&](const Cap& c) { return type == c.type; });
    if (cap == std::end(CAPS)) {
        log.warn("setCapType() unknown cap {0}", type);
        return;
    }
    if (!slider_) return;
    for (const auto& [id, button] : capButtons_) {
        const bool selected = id == type;
        button->setAlpha(selected ? kSelectedAlpha : kUnselectedAlpha);
        button->gotoAndStop(selected ? kSelectedFrame : kUnselectedFrame);
    }
    currentType_ = type;
    baseSize_ = cap->baseSize;
    sizeBlurFactor_ = cap->sizeBlurFactor;
    alphaCorrectionStartAt_ = cap->alphaCorrectionStartAt;
    size_ = baseSize_;
    setPreviewSize();
    // The blur is copied out before the slider's range is touched. currentType_ already names the
    // new cap, so a change event raised by the new range would overwrite the remembered value.
    const auto remembered = typeBlurs_.find(type);
    const double blur = remembered != typeBlurs_.end() ? remembered->second : cap->defaultBlur;
    slider_->setMin(cap->blurMin);
    slider_->setMax(cap->blurMax);
    slider_->setValue(blur);
    slider_->setValue(slider_->value());
    updateBrush();
}

// Opacity is 1 up to the cap's threshold, then falls in a straight line to 0.2 at the slider's
// maximum. For the super fat cap, with threshold 20 and maximum 30, a blur of 25 gives 1 - 0.8 * 5
// / 10 = 0.6.
double PaintMenu::alphaFor(double blur) const {
    const double threshold = alphaCorrectionStartAt_;
    const double max = slider_ ? slider_->max() : threshold;
    // A maximum at or below the threshold also gives 1, which keeps the divisor below above zero.
    if (blur <= threshold || max <= threshold) return 1;
    return 1 - (1 - kLowestAlpha) * (blur - threshold) / (max - threshold);
}

void PaintMenu::onBlurChange(double blur) {
    spray_->setFilters({std::make_shared<platform::BlurFilter>(blur, blur, 1)});
    spray_->setAlpha(alphaFor(blur));
    // The size grows with the blur above the cap's minimum: the super fat cap at blur 25 gets 40 +
    // (25 - 10) * 2 = 70.
    size_ = baseSize_ + (blur - slider_->min()) * sizeBlurFactor_;
    setPreviewSize();
    // Lets setCapType() bring back this blur when the user returns to the cap.
    typeBlurs_[currentType_] = blur;
    updateBrush();
}

void PaintMenu::setPreviewSize() {
    // A size of 20 gives a scale of 4.
    spray_->setScale(size_ / kPreviewUnit);
}

// The opacity is taken from the full blur, not the truncated one. The skinny cap at blur 3.5 has
// size 2 + 1.5 * 1.2 = 3.8; the brush gets size 3 and blur 3.
void PaintMenu::updateBrush() {
    const double blur = slider_->value();
    // Size and blur lose their fractions, toward zero.
    auto brush = std::make_shared<BrushVO>(static_cast<std::int32_t>(size_), static_cast<std::int32_t>(blur),
                                           static_cast<std::int32_t>(currentColor_), alphaFor(blur));
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::CHANGE_BRUSH, brush));
}

void PaintMenu::setColor(std::uint32_t color, bool tintPreview) {
    // Keeps the 24 colour bits and drops anything above them.
    currentColor_ = color & 0xFFFFFF;
    // The chooser tints the preview itself.
    if (tintPreview) spray_->setColorTransform(platform::ColorTransform::tint(currentColor_));
    updateBrush();
}

void PaintMenu::onAddedToStage() {
    resizeListener_ =
        stage()->listen(platform::Event::RESIZE, [this](platform::Event&) { updatePosition(); });
    // Places and scales the panel right away instead of waiting for the first resize.
    updatePosition();
}

void PaintMenu::updatePosition() {
    const platform::Stage* s = stage();
    if (!s || !container_) return;
    // The body's size in the panel's own units, before its scale.
    const double w = s->stageWidth(), h = s->stageHeight();
    // Each axis is tested alone. On a stage 800 wide with a body 250 wide, an x of 600 exceeds 550
    // and becomes 100, while 550 stays.
    if (x() > w - container_->width()) setX(kFallbackPosition);
    if (y() > h - container_->height()) setY(kFallbackPosition);
    // An app scale of 1 gives 0.75, raised to 1; 2 gives 1.5; 3 gives 2.25, cut to 2.
    setScale(std::clamp(AppConsts::getAppScale(*s) * kScaleFactor, kMinScale, kMaxScale));
}

void PaintMenu::startHeaderDrag() {
    platform::Stage* s = stage();
    if (!s) return;
    // Kept so that endHeaderDrag() can tell a click from a drag.
    dragStart_ = {x(), y()};
    startDrag(false, platform::Rectangle{0, 0, s->stageWidth() - container_->width(),
                                         s->stageHeight() - container_->height()});
    // The stage holds the listener, so it lives whenever the listener runs.
    dragEndListener_ =
        s->listen(platform::MouseEvent::MOUSE_UP, [this, s](platform::Event&) { endHeaderDrag(*s); });
}

// What counts is how far the panel itself ends up from its start, not the pointer's path: a drag
// that returns, or one held back by the bounds, still folds or unfolds the body. At app scale 2
// both axes must stay under 20 units.
void PaintMenu::endHeaderDrag(const platform::Stage& stage) {
    stopDrag();
    dragEndListener_.reset();
    const double slop = kClickSlop * AppConsts::getAppScale(stage);
    if (std::abs(x() - dragStart_.x) < slop && std::abs(y() - dragStart_.y) < slop)
        openContainer(!containerIsOpen_);
}

// Only the body slides. The header button is a child of the panel itself, so it keeps its place
// and can unfold the body again.
void PaintMenu::openContainer(bool open) {
    containerIsOpen_ = open;
    if (!container_) return;
    platform::Tweener::to(*container_, kFoldSeconds)
        .y(open ? CONTAINER_OPEN_Y : CONTAINER_FOLDED_Y)
        .ease(open ? platform::Easing::sineOut : platform::Easing::sineIn);
}

}  // namespace games
