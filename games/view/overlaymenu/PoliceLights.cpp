/*
 * Runs a one-shot timer for the countdown and two frame listeners, one shrinking the bar while
 * time is left and one flickering the lamps afterwards. The subscriptions double as state: a held
 * one means its phase is running, and resetting it ends that phase.
 */
#include "games/view/overlaymenu/PoliceLights.h"

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "games/consts/AppConsts.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {
constexpr double kLightsAlpha = 0.3;
constexpr double kFadeSeconds = 2;
constexpr double kLightsOnSeconds = 15;

double now() {
    return platform::Runtime::current().loop().now();
}
}  // namespace

PoliceLights::PoliceLights() {
    log = platform::Logger("games.view.overlaymenu::PoliceLights");
    timer_.addEventListener(platform::Timer::TIMER, [this](platform::Event&) { timeUp(); });
}

void PoliceLights::initialize() {
    // Either lamp may be null from here on, which is why each use tests it.
    red_ = getChildByName("red");
    blue_ = getChildByName("blue");
    if (!red_ || !blue_)
        log.error("the police lights lack their lamps red and blue: only the siren marks the end");
    // The lamps lie over the canvas while painting goes on: presses pass through them.
    setMouseEnabled(false);
    setMouseChildren(false);
    stopLights();
}

void PoliceLights::setTimeLimit(std::int32_t seconds) {
    // The factor is a double, so a large limit cannot overflow 32-bit arithmetic; 90 seconds
    // become 90000 ms.
    timer_.setDelay(seconds * 1000.0);
    timer_.reset();
    stopLights();
}

void PoliceLights::setTimeDisplay(std::shared_ptr<platform::DisplayObject> display) {
    auto* holder = dynamic_cast<platform::DisplayObjectContainer*>(display.get());
    bar_ = holder ? holder->getChildByName("bar") : nullptr;
    if (!bar_) log.error("the time display has no bar: the countdown runs unseen");
}

void PoliceLights::start() {
    timer_.reset();
    timer_.start();
    startTime_ = now();
    stopLights();
    if (!barListener_)
        barListener_ = listen(platform::Event::ENTER_FRAME, [this](platform::Event&) { updateBar(); });
}

void PoliceLights::stopAll() {
    timer_.stop();
    barListener_.reset();
    stopLights();
}

void PoliceLights::stopLights() {
    flickerListener_.reset();
    setVisible(false);
    if (red_) red_->setVisible(false);
    if (blue_) blue_->setVisible(false);
}

void PoliceLights::timeUp() {
    setAlpha(0);
    if (!flickerListener_)
        flickerListener_ = listen(platform::Event::ENTER_FRAME, [this](platform::Event&) { flicker(); });
    // Ends tweens left from an earlier round, whose delayed fade-out could otherwise dim the new
    // lights.
    platform::Tweener::killTweensOf(*this);
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(kLightsAlpha).ease(platform::Easing::quadOut);
    // The countdown is over, so the bar is no longer updated.
    barListener_.reset();
    dispatchEvent(
        corelib::ViewToMediatorNotificationEvent(AppConsts::PLAY_GAME_SOUND, {}, AppConsts::SND_POLICE));
    // Takes the opacity over only once its delay is over, after the fade-in has long ended.
    platform::Tweener::to(*this, kFadeSeconds)
        .delay(kLightsOnSeconds)
        .alpha(0)
        .ease(platform::Easing::quadOut);
}

void PoliceLights::updateBar() {
    // The share of time left: with a delay of 60000 ms and 15000 ms gone the scale is 0.75.
    if (bar_) bar_->setScaleX(1 - (now() - startTime_) / timer_.delay());
}

void PoliceLights::flicker() {
    platform::Random& random = platform::Runtime::current().random();
    // A draw of [0, 1) rounded to the nearest whole number: shown at 0.5 and above.
    if (red_) red_->setVisible(random.next() >= 0.5);
    // Drawn separately from red, so a frame may show both lamps, one or neither.
    if (blue_) blue_->setVisible(random.next() >= 0.5);
}

}  // namespace games
