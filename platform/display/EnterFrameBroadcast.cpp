/*
 * Sends one event per frame to the listening display objects. The vector keeps their order and the
 * set answers quickly whether one still listens, so add and remove must change both. The frame
 * handler lives as long as somebody keeps the subscription from hold().
 */
#include "platform/display/EnterFrameBroadcast.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/display/DisplayObject.h"

namespace platform {

EnterFrameBroadcast::~EnterFrameBroadcast() {
    // Stages may outlive their run: the frame handler, which calls this, goes now.
    if (auto frames = frames_.lock()) frames->reset();
}

std::shared_ptr<EnterFrameBroadcast> EnterFrameBroadcast::of(Runtime& runtime) {
    runtime.service<EnterFrameBroadcast>(runtime.loop());
    return runtime.shared<EnterFrameBroadcast>();
}

// Adding an object twice keeps its first place.
void EnterFrameBroadcast::add(DisplayObject& object) {
    if (listening_.insert(&object).second) listeners_.push_back(&object);
}

void EnterFrameBroadcast::remove(DisplayObject& object) {
    if (listening_.erase(&object) == 0) return;
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &object), listeners_.end());
}

// Only a weak pointer is kept, so the callers decide how long frames run.
std::shared_ptr<Subscription> EnterFrameBroadcast::hold() {
    if (auto held = frames_.lock()) return held;
    auto made = std::make_shared<Subscription>(loop_.addFrameHandler([this] { broadcast(); }));
    frames_ = made;
    return made;
}

void EnterFrameBroadcast::broadcast() {
    // Objects added during a frame wait for the next one.
    const std::vector<DisplayObject*> snapshot = listeners_;
    for (DisplayObject* object : snapshot) {
        if (!listening_.count(object)) continue;  // stopped, or destroyed, by an earlier listener
        // Keeps the object alive through its own dispatch.
        auto alive = object->weak_from_this().lock();
        object->dispatchEvent(Event(Event::ENTER_FRAME));
    }
}

}  // namespace platform
