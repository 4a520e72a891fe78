/*
 * Keeps listeners per event type in priority order, with a second map from id to type so that
 * removal knows which list to search. A dispatch first records the ancestors, then calls invoke()
 * on them from the outermost inwards, on the target, and outwards again if the event bubbles.
 * Listeners may add or remove others meanwhile, because invoke() works on a copy of the list.
 */
#include "platform/core/EventDispatcher.h"

#include <algorithm>

namespace platform {

EventDispatcher::ListenerId EventDispatcher::nextId_ = 1;

EventDispatcher::ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener,
                                                              bool useCapture, int priority) {
    const ListenerId id = nextId_++;
    auto& list = listeners_[type];
    auto entry = std::make_shared<Entry>(Entry{id, std::move(listener), useCapture, priority});
    // Goes before the first entry of lower priority, so equals keep the order of adding: a new 0
    // in 5, 0, -1 lands third.
    auto pos = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->priority < priority; });
    list.insert(pos, std::move(entry));
    typesById_.emplace(id, type);
    listenersChanged(type);
    return id;
}

bool EventDispatcher::removeEventListener(ListenerId id) {
    auto t = typesById_.find(id);
    if (t == typesById_.end()) return false;
    // A copy, since the erase below destroys the original string.
    const std::string type = t->second;
    typesById_.erase(t);
    auto& list = listeners_[type];
    for (auto it = list.begin(); it != list.end(); ++it) {
        // A running invoke() may still hold this entry in its snapshot; the flag makes it pass
        // over it.
        if ((*it)->id == id) {
            (*it)->removed = true;
            list.erase(it);
            break;
        }
    }
    if (list.empty()) listeners_.erase(type);
    listenersChanged(type);
    return true;
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = listeners_.find(type);
    return it != listeners_.end() && !it->second.empty();
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // target_ stays set after a dispatch, so a used event goes out as a clone with its stop flags
    // cleared.
    if (event.target_) {
        auto copy = event.clone();
        return dispatchNow(*copy);
    }
    return dispatchNow(event);
}

bool EventDispatcher::dispatchNow(Event& event) {
    // Everything on the path is kept alive until the dispatch ends, whatever the listeners remove.
    std::vector<std::shared_ptr<EventDispatcher>> keepAlive;
    std::vector<EventDispatcher*> ancestors;  // nearest first
    // Empty for a dispatcher that no shared_ptr owns; such a one must be kept alive by its owner.
    if (auto self = weak_from_this().lock()) keepAlive.push_back(std::move(self));
    for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) {
        ancestors.push_back(p);
        if (auto alive = p->weak_from_this().lock()) keepAlive.push_back(std::move(alive));
    }

    event.target_ = this;
    for (auto it = ancestors.rbegin(); it != ancestors.rend() && !event.stopped_; ++it)
        (*it)->invoke(event, EventPhase::Capturing);
    if (!event.stopped_) invoke(event, EventPhase::AtTarget);
    if (event.bubbles_)
        for (auto* p : ancestors) {
            if (event.stopped_) break;
            p->invoke(event, EventPhase::Bubbling);
        }
    event.currentTarget_ = nullptr;
    event.phase_ = EventPhase::None;
    return !event.defaultPrevented_;
}

void EventDispatcher::invoke(Event& event, EventPhase phase) {
    auto found = listeners_.find(event.type());
    if (found == listeners_.end()) return;
    const EntryList snapshot = found->second;
    // At the target this is false, so the target's own capture listeners are not called.
    const bool wantCapture = phase == EventPhase::Capturing;
    event.currentTarget_ = this;
    event.phase_ = phase;
    for (const auto& entry : snapshot) {
        if (event.stoppedImmediately_) break;
        if (entry->removed || entry->capture != wantCapture) continue;
        entry->fn(event);
    }
}

}  // namespace platform
