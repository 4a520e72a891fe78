#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "platform/log/Logger.h"

namespace platform {
class Stage;
}

namespace corelib {

// A vertical slider on a drawn clip with the children `bg` (the track, which takes the presses),
// `slider` (the knob, which takes no pointer input) and optionally `sliderMask` (grown from the track's
// top down to the knob's centre). The top of the track is the maximum, the bottom the minimum. Every
// value is reported by "change", an ObjectEvent whose data is the value (a double): at the press, once
// a frame while the pointer is held, at the release anywhere on the stage, and whenever `value` is set.
class Slider : public platform::EventDispatcher {
public:
    static constexpr const char* CHANGE = "change";

    // The travel (track height less knob height) is measured here, once.
    explicit Slider(std::shared_ptr<platform::MovieClip> clip);
    Slider(const Slider&) = delete;
    Slider& operator=(const Slider&) = delete;

    // Setting them moves nothing and reports nothing.
    double min() const { return min_; }
    void setMin(double min) { min_ = min; }
    double max() const { return max_; }
    void setMax(double max) { max_ = max; }
    // The last reported value. Setting it lowers a value above max to max and reports; the report
    // raises a value below min to min.
    double value() const { return value_; }
    void setValue(double value);
    // The knob's fraction, 0 (bottom) to 1 (top).
    double percent() const { return percent_; }
    double travel() const { return travel_; }
    const std::shared_ptr<platform::MovieClip>& clip() const { return clip_; }

private:
    void startSlide();
    void endSlide();
    void reportPointer();
    // Stores and reports the value, then puts the knob (and the mask) at the fraction.
    void report(double value, double fraction);
    void removeSlideListeners();

    std::shared_ptr<platform::MovieClip> clip_;
    std::shared_ptr<platform::DisplayObject> track_;
    std::shared_ptr<platform::DisplayObject> knob_;
    std::shared_ptr<platform::DisplayObject> mask_;
    double min_ = 1;
    double max_ = 10;
    double value_ = 0;
    double percent_ = 0;
    double travel_ = 0;
    platform::Subscription pressListener_;
    // Listeners of one slide: the frames on the clip, the release on the stage.
    platform::Subscription frameListener_;
    platform::Subscription releaseListener_;

    platform::Logger log{"coreLib.ui.slider::Slider"};
};

}  // namespace corelib
