/*
 * Fills in the shared state of one tween through chained calls; no value is animated here. Each
 * builder call changes the state only while it exists and is not dead, then returns another handle
 * to it. The display properties all pass through one helper that turns a getter and setter pair
 * into a stored property, which the Tweener later reads and writes frame by frame.
 */
#include "platform/tween/Tween.h"

#include <cassert>

#include "platform/display/DisplayObject.h"

namespace platform {

Tween::State* Tween::open() const {
    return state_ && !state_->dead ? state_.get() : nullptr;
}

Tween Tween::display(const char* id, double (DisplayObject::*get)() const, void (DisplayObject::*set)(double),
                     double end, bool autoVisible) {
    State* s = open();
    if (!s) return *this;
    assert(s->display && "display properties need a display object as the tween's target");
    if (!s->display) return *this;
    // The lambdas capture the bare pointer, so a tween never keeps its target alive. They may run
    // only while the target is locked, as the Tweener does for the length of each step.
    DisplayObject* target = s->display;
    s->properties.push_back(Property{id, [target, get] { return (target->*get)(); },
                                     [target, set](double v) { (target->*set)(v); }, end, autoVisible});
    return *this;
}

// alpha and autoAlpha share their id: both are the opacity, so either replaces the other.
Tween Tween::alpha(double end) {
    return display("alpha", &DisplayObject::alpha, &DisplayObject::setAlpha, end);
}
Tween Tween::autoAlpha(double end) {
    return display("alpha", &DisplayObject::alpha, &DisplayObject::setAlpha, end, true);
}
Tween Tween::x(double end) {
    return display("x", &DisplayObject::x, &DisplayObject::setX, end);
}
Tween Tween::y(double end) {
    return display("y", &DisplayObject::y, &DisplayObject::setY, end);
}
Tween Tween::scaleX(double end) {
    return display("scaleX", &DisplayObject::scaleX, &DisplayObject::setScaleX, end);
}
Tween Tween::scaleY(double end) {
    return display("scaleY", &DisplayObject::scaleY, &DisplayObject::setScaleY, end);
}
// Stored as two separate properties, so a newer tween of scaleX alone takes over that one and
// leaves scaleY running here.
Tween Tween::scale(double end) {
    return scaleX(end).scaleY(end);
}
Tween Tween::rotation(double end) {
    return display("rotation", &DisplayObject::rotation, &DisplayObject::setRotation, end);
}
Tween Tween::width(double end) {
    return display("width", &DisplayObject::width, &DisplayObject::setWidth, end);
}
Tween Tween::height(double end) {
    return display("height", &DisplayObject::height, &DisplayObject::setHeight, end);
}

Tween Tween::property(std::string id, Getter get, Setter set, double end) {
    if (State* s = open())
        s->properties.push_back(Property{std::move(id), std::move(get), std::move(set), end});
    return *this;
}

// Counted from the tween's creation, not from this call; a second call replaces the first value.
Tween Tween::delay(double seconds) {
    if (State* s = open()) s->delayMs = seconds * 1000;
    return *this;
}

Tween Tween::ease(Easing::Function curve) {
    if (State* s = open()) s->curve = curve ? curve : Easing::defaultEase;
    return *this;
}

Tween Tween::onComplete(std::function<void()> fn) {
    if (State* s = open()) s->complete = std::move(fn);
    return *this;
}

// A target can die between frames, before the Tweener has marked the tween dead, so its lifetime
// is checked here as well.
bool Tween::active() const {
    return open() && !(state_->hasTarget && state_->life.expired());
}

// Only sets the flag, which every copy of the handle sees. The Tweener drops the entry and its
// callbacks in its next sweep, so killing from inside a callback is possible.
void Tween::kill() {
    if (state_) state_->dead = true;
}

}  // namespace platform
