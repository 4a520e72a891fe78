#pragma once

#include <cstdint>
#include <memory>

#include "coreLib/baseClasses/View.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Timer.h"

namespace games {

// The hardcore countdown and its police lamps, the toolbar's drawn child `policeLights` (lamps `red`
// and `blue`). While counting it shrinks the `bar` of the time display it drives; when the time is up
// the lamps flicker, fade in to 0.3, the siren is asked for once and the lights fade out unseen 15 s
// later, flickering on until they are turned off. States: idle, counting, lights; start() goes to
// counting from any of them, stopAll() to idle.
class PoliceLights : public corelib::View {
public:
    static constexpr const char* CLASS_NAME = "PoliceLights";

    PoliceLights();
    // Two-step creation: the drawn lamps are in place.
    void initialize();

    // The countdown's length; the timer is reset and the lights go off.
    void setTimeLimit(std::int32_t seconds);
    // The clip whose child `bar` shows the time left by its horizontal scale.
    void setTimeDisplay(std::shared_ptr<platform::DisplayObject> display);
    // A fresh countdown: the lights go off, the bar runs from full.
    void start();
    void stopAll();
    void stopLights();

    bool counting() const { return timer_.running(); }
    bool flickering() const { return static_cast<bool>(flickerListener_); }

private:
    void timeUp();
    void updateBar();
    void flicker();

    std::shared_ptr<platform::DisplayObject> red_, blue_;
    std::shared_ptr<platform::DisplayObject> bar_;
    platform::Timer timer_{1000, 1};
    double startTime_ = 0;
    platform::Subscription barListener_;
    platform::Subscription flickerListener_;
};

}  // namespace games
