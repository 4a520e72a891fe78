/*
 * Sends key, text and window input to a target worked out afresh for each event: the focused
 * object while it is on this stage, otherwise the stage. Press listeners added by the constructor
 * move the focus through setFocus, which tells the old and new holders. Keys are recorded while
 * down so that windowFocus can release them.
 */
#include "platform/display/KeyboardRouter.h"

#include <vector>

#include "platform/display/FocusEvent.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEvent.h"

namespace platform {

KeyboardRouter::KeyboardRouter(Stage& stage) : stage_(stage) {
    auto givePressedFocus = [this](Event& e) {
        DisplayObject* taker = nullptr;
        for (auto* o = dynamic_cast<DisplayObject*>(e.target()); o && !taker; o = o->parent())
            if (o->acceptsFocus()) taker = o;
        setFocus(taker);
    };
    // Capture, so focus has moved before the pressed object hears its press; a press on the bare
    // stage reaches only the stage's own listeners.
    stage_.addEventListener(MouseEvent::MOUSE_DOWN, givePressedFocus, true);
    stage_.addEventListener(MouseEvent::MOUSE_DOWN, [givePressedFocus](Event& e) {
        if (e.eventPhase() == EventPhase::AtTarget) givePressedFocus(e);
    });
}

DisplayObject* KeyboardRouter::focus() const {
    auto held = focus_.lock();
    // focus_ is not cleared when its object leaves the stage, so an object put back has focus
    // again unless another took it meanwhile.
    return held && held->stage() == &stage_ ? held.get() : nullptr;
}

void KeyboardRouter::setFocus(DisplayObject* object) {
    DisplayObject* old = focus();
    if (object && object->stage() != &stage_) object = nullptr;
    if (object == old) return;
    // Both are kept alive while their listeners run.
    std::shared_ptr<DisplayObject> keepOld = old ? old->sharedFromThis() : nullptr;
    std::shared_ptr<DisplayObject> keepNew = object ? object->sharedFromThis() : nullptr;
    // Set before either event, so listeners already see the new focus.
    focus_ = keepNew;
    if (keepOld) keepOld->dispatchEvent(FocusEvent(FocusEvent::FOCUS_OUT, object));
    // A focus-out listener may have moved the focus again; the object then no longer holds it and
    // is not told it does.
    if (keepNew && focus() == keepNew.get()) keepNew->dispatchEvent(FocusEvent(FocusEvent::FOCUS_IN, old));
}

DisplayObject& KeyboardRouter::target() const {
    DisplayObject* f = focus();
    return f ? *f : static_cast<DisplayObject&>(stage_);
}

bool KeyboardRouter::keyDown(std::uint32_t keyCode, bool shift, bool ctrl, bool alt) {
    // Recorded before dispatch, so isDown is already true for listeners; a repeated key-down
    // changes nothing here but still sends its event.
    held_.insert(keyCode);
    auto keep = target().sharedFromThis();
    return keep->dispatchEvent(KeyboardEvent(KeyboardEvent::KEY_DOWN, keyCode, shift, ctrl, alt));
}

void KeyboardRouter::keyUp(std::uint32_t keyCode, bool shift, bool ctrl, bool alt) {
    held_.erase(keyCode);
    auto keep = target().sharedFromThis();
    keep->dispatchEvent(KeyboardEvent(KeyboardEvent::KEY_UP, keyCode, shift, ctrl, alt));
}

bool KeyboardRouter::text(const std::string& utf8) {
    if (utf8.empty()) return false;
    auto keep = target().sharedFromThis();
    // dispatchEvent gives false for a cancelled event, so a listener takes the text by cancelling
    // it.
    return !keep->dispatchEvent(TextEvent(utf8));
}

void KeyboardRouter::windowFocus(bool focused) {
    if (focused == windowFocused_) return;
    windowFocused_ = focused;
    if (!focused) {
        // A key released while the window did not listen would otherwise stay down for ever.
        const std::vector<std::uint32_t> keys(held_.begin(), held_.end());
        // Walks the copy because keyUp erases from held_, which would invalidate an iterator into
        // it.
        for (std::uint32_t key : keys)
            keyUp(key);
    }
    stage_.dispatchEvent(Event(focused ? Event::ACTIVATE : Event::DEACTIVATE));
}

}  // namespace platform
