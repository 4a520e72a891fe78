/*
 * Turns pointer positions into mouse events and sprite dragging. Press, move and release share one
 * order: store the position, move the dragged sprite, find the target again, then dispatch. The
 * drag comes before the search so that the target is picked with the sprite already in its new
 * place. The chain of objects under the pointer is kept between calls, and comparing it with the
 * new one yields the over and out events. Objects are remembered through weak pointers, so the
 * router keeps none of them alive.
 */
#include "platform/display/InputRouter.h"

#include <algorithm>

#include "platform/display/HitTester.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {

bool contains(const std::vector<std::shared_ptr<DisplayObject>>& chain, const DisplayObject* o) {
    return std::any_of(chain.begin(), chain.end(), [o](const auto& c) { return c.get() == o; });
}

}  // namespace

void InputRouter::moveTo(double x, double y) {
    pointer_ = {x, y};
    // The right and bottom edges are outside: on a stage 800 wide, x = 799.5 is inside and x = 800
    // is not.
    inside_ = x >= 0 && y >= 0 && x < stage_.stageWidth() && y < stage_.stageHeight();
}

void InputRouter::dispatch(DisplayObject& target, const char* type, bool bubbles, DisplayObject* related) {
    auto keep = target.sharedFromThis();
    target.dispatchEvent(MouseEvent(type, bubbles, pointer_, buttonDown_, related));
}

std::shared_ptr<DisplayObject> InputRouter::updateOver() {
    DisplayObject* found = inside_ ? HitTester::pick(stage_, pointer_) : nullptr;
    std::shared_ptr<DisplayObject> target = found ? found->sharedFromThis() : stage_.sharedFromThis();

    std::vector<std::shared_ptr<DisplayObject>> now;
    for (DisplayObject* o = target.get(); o && o != &stage_; o = o->parent())
        now.push_back(o->sharedFromThis());
    std::vector<std::shared_ptr<DisplayObject>> before;
    for (const auto& weak : overChain_)
        if (auto o = weak.lock()) before.push_back(std::move(o));
    const std::shared_ptr<DisplayObject> oldTarget = before.empty() ? nullptr : before.front();
    const std::shared_ptr<DisplayObject> newTarget = now.empty() ? nullptr : now.front();
    // Stored before any event goes out, so a listener that calls back into the router sees the new
    // chain; the shared pointers in both local lists keep the objects alive meanwhile.
    overChain_.assign(now.begin(), now.end());
    if (oldTarget == newTarget) return target;

    if (oldTarget) dispatch(*oldTarget, MouseEvent::MOUSE_OUT, true, newTarget.get());
    // Ancestors common to both chains get no roll events. Moving from C in B in A to D in A rolls
    // out C, then B, and rolls over D alone.
    for (const auto& o : before)  // innermost first
        if (!contains(now, o.get())) dispatch(*o, MouseEvent::ROLL_OUT, false, newTarget.get());
    if (newTarget) dispatch(*newTarget, MouseEvent::MOUSE_OVER, true, oldTarget.get());
    for (auto it = now.rbegin(); it != now.rend(); ++it)  // outermost first
        if (!contains(before, it->get())) dispatch(**it, MouseEvent::ROLL_OVER, false, oldTarget.get());
    return target;
}

void InputRouter::press(double x, double y) {
    moveTo(x, y);
    buttonDown_ = true;
    drag();
    const auto target = updateOver();
    pressed_ = target;
    dispatch(*target, MouseEvent::MOUSE_DOWN, true);
}

void InputRouter::move(double x, double y) {
    moveTo(x, y);
    drag();
    const auto target = updateOver();
    dispatch(*target, MouseEvent::MOUSE_MOVE, true);
}

void InputRouter::release(double x, double y) {
    moveTo(x, y);
    drag();
    // Cleared before updateOver, so over and out events caused by the release already report the
    // button as up.
    buttonDown_ = false;
    const auto target = updateOver();
    // Taken and reset before dispatching, so a press made by a MOUSE_UP listener is not wiped out
    // afterwards.
    const auto pressed = pressed_.lock();
    pressed_.reset();
    dispatch(*target, MouseEvent::MOUSE_UP, true);
    if (pressed && pressed == target) dispatch(*target, MouseEvent::CLICK, true);
}

void InputRouter::leave() {
    inside_ = false;
    updateOver();
}

bool InputRouter::wantsHandCursor() const {
    for (const auto& weak : overChain_) {
        const auto o = weak.lock();
        if (!o) continue;
        if (o->handCursorAt(o->globalToLocal(pointer_))) return true;
        // The innermost button, or sprite in button mode, decides even when its answer is no; its
        // ancestors are then not asked.
        if (const auto* button = dynamic_cast<const SimpleButton*>(o.get()))
            return button->enabled() && button->useHandCursor();
        if (const auto* sprite = dynamic_cast<const Sprite*>(o.get()); sprite && sprite->buttonMode())
            return sprite->useHandCursor();
    }
    return false;
}

void InputRouter::startDrag(Sprite& sprite, bool lockCenter, std::optional<Rectangle> bounds) {
    dragged_ = std::static_pointer_cast<DisplayObject>(sprite.sharedFromThis());
    dragBounds_ = bounds;
    dragOffset_ = {};
    if (!lockCenter && sprite.parent()) {
        // The offset is in parent coordinates: a sprite at x = 100 grabbed at 130 keeps 30, so a
        // pointer at 150 puts it at 120.
        const Point at = sprite.parent()->globalToLocal(pointer_);
        dragOffset_ = {at.x - sprite.x(), at.y - sprite.y()};
    }
    drag();
}

void InputRouter::stopDrag() {
    dragged_.reset();
}

Sprite* InputRouter::dragged() const {
    return static_cast<Sprite*>(dragged_.lock().get());
}

void InputRouter::drag() {
    const auto sprite = dragged_.lock();
    if (!sprite || !sprite->parent()) return;
    const Point at = sprite->parent()->globalToLocal(pointer_);
    double x = at.x - dragOffset_.x, y = at.y - dragOffset_.y;
    if (dragBounds_) {
        const Rectangle& b = *dragBounds_;
        // std::clamp needs its low bound not above its high one, so the edges are sorted first:
        // with b.x at 50 and right() at 30 the range is 30 to 50.
        x = std::clamp(x, std::min(b.x, b.right()), std::max(b.x, b.right()));
        y = std::clamp(y, std::min(b.y, b.bottom()), std::max(b.y, b.bottom()));
    }
    sprite->setX(x);
    sprite->setY(y);
}

}  // namespace platform
