/*
 * Follows the pointer with mouse listeners and swaps the button's child to match. The listeners
 * keep pointerOn_ and pressed_, state() derives the state from them and enabled_, and show() puts
 * in the display object for it. Whatever changes one of these, or a shown state's object, must
 * call show() afterwards.
 */
#include "platform/display/SimpleButton.h"

#include "platform/display/HitTester.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace platform {

SimpleButton::SimpleButton(std::shared_ptr<DisplayObject> upState, std::shared_ptr<DisplayObject> overState,
                           std::shared_ptr<DisplayObject> downState,
                           std::shared_ptr<DisplayObject> hitTestState)
    : up_(std::move(upState)),
      over_(std::move(overState)),
      down_(std::move(downState)),
      hit_(std::move(hitTestState)) {
    setMouseChildren(false);
    addEventListener(MouseEvent::ROLL_OVER, [this](Event&) {
        pointerOn_ = true;
        show();
    });
    addEventListener(MouseEvent::ROLL_OUT, [this](Event&) {
        pointerOn_ = false;
        show();
    });
    addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) {
        pressed_ = true;
        Stage* s = stage();
        // A second press while a release is still awaited keeps the listener already there.
        if (s && !releaseWait_) {
            // The release may come anywhere; the stage hears them all.
            releaseWait_ = s->listen(MouseEvent::MOUSE_UP, [this](Event&) {
                releaseWait_.reset();
                pressed_ = false;
                show();
            });
        }
        show();
    });
    show();
}

SimpleButton::State SimpleButton::state() const {
    // Leaving the button while pressed shows Up but keeps pressed_, so coming back before the
    // release shows Down again.
    if (!enabled_ || !pointerOn_) return State::Up;
    return pressed_ ? State::Down : State::Over;
}

void SimpleButton::setUpState(std::shared_ptr<DisplayObject> s) {
    up_ = std::move(s);
    show();
}
void SimpleButton::setOverState(std::shared_ptr<DisplayObject> s) {
    over_ = std::move(s);
    show();
}
void SimpleButton::setDownState(std::shared_ptr<DisplayObject> s) {
    down_ = std::move(s);
    show();
}

void SimpleButton::setEnabled(bool v) {
    enabled_ = v;
    show();
}

void SimpleButton::show() {
    // Missing states fall back, down to over and over to up: with only up and over given, a press
    // shows over.
    std::shared_ptr<DisplayObject> wanted = up_;
    if (state() == State::Over && over_) wanted = over_;
    if (state() == State::Down) wanted = down_ ? down_ : (over_ ? over_ : up_);
    // The right child is left in place, so that repeated events do not remove and add it again.
    if (numChildren() == 1 && getChildAt(0) == wanted) return;
    removeChildren();
    if (wanted) addChild(wanted);
}

bool SimpleButton::hitTestContent(const Point& p) const {
    // Without a hit state or a child there is no area, and nothing is hit.
    const DisplayObject* area = hit_ ? hit_.get() : (numChildren() ? children().front().get() : nullptr);
    // The hit state need not be in the tree: it is placed in the button's coordinates.
    return area && HitTester::hitsFromParent(*area, p, localToGlobal(p));
}

}  // namespace platform
