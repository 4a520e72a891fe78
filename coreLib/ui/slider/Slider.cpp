#include "coreLib/ui/slider/Slider.h"

#include <algorithm>
#include <cmath>

#include "coreLib/events/ObjectEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace corelib {

Slider::Slider(std::shared_ptr<platform::MovieClip> clip) : clip_(std::move(clip)) {
    if (clip_) {
        track_ = clip_->getChildByName("bg");
        knob_ = clip_->getChildByName("slider");
        mask_ = clip_->getChildByName("sliderMask");
    }
    if (!track_ || !knob_) {
        log.error("the slider clip lacks its track \"bg\" or its knob \"slider\": it does not slide");
        return;
    }
    travel_ = track_->height() - knob_->height();
    knob_->setMouseEnabled(false);
    if (auto knobContainer = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(knob_))
        knobContainer->setMouseChildren(false);
    pressListener_ =
        track_->listen(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { startSlide(); });
}

void Slider::setValue(double value) {
    value = std::min(value, max_);
    const double range = max_ - min_;
    // With the default range of 1 to 10, 5.5 gives 0.5, and 12, lowered to 10, gives 1. An empty
    // or reversed range gives 0 instead of a division by zero or a negative range.
    const double fraction = range > 0 ? std::clamp((value - min_) / range, 0.0, 1.0) : 0.0;
    // The value itself, not min + fraction x range again: the round trip could lose the last bit, and
    // a blur of 4 must not come back as 3.9999999.
    report(std::max(value, min_), fraction);
}

void Slider::startSlide() {
    platform::Stage* stage = clip_->stage();
    if (!stage) return;
    removeSlideListeners();
    reportPointer();
    frameListener_ =
        clip_->listen(platform::Event::ENTER_FRAME, [this](platform::Event&) { reportPointer(); });
    releaseListener_ =
        stage->listen(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { endSlide(); });
}

void Slider::endSlide() {
    // Samples once more before the listeners go, so the final value belongs to the release point
    // and not to the last frame.
    reportPointer();
    removeSlideListeners();
}

void Slider::removeSlideListeners() {
    frameListener_.reset();
    releaseListener_.reset();
}

void Slider::reportPointer() {
    // The knob's centre follows the pointer.
    const double y = track_->mouseY() - knob_->height() / 2;
    // y grows downwards and the fraction upwards: with a travel of 100, y = 25 gives 0.75. A
    // pointer beyond either end is clamped below.
    double fraction = travel_ > 0 ? (travel_ - y) / travel_ : 0.0;
    // NaN is tested first because clamp would let it through.
    fraction = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    report(min_ + fraction * (max_ - min_), fraction);
}

void Slider::report(double value, double fraction) {
    value_ = value;
    percent_ = fraction;
    // Listeners run after value and percent are stored but before the knob moves, so they read the
    // new value and the old knob position.
    dispatchEvent(ObjectEvent(CHANGE, value_));
    if (!knob_) return;
    const double y = travel_ * (1 - fraction);
    knob_->setY(y);
    if (mask_) mask_->setHeight(y + knob_->height() / 2);
}

}  // namespace corelib
