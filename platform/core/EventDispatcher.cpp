/*
 * Keeps listeners sorted by priority per event type and walks events down and up the chain of
 * eventParent(). listen() files an entry under its type and its id, and the returned Subscription
 * leads back to remove() through that id. dispatchEvent() picks the event or a copy, dispatchNow()
 * fixes the path and runs the phases, and invoke() calls one dispatcher's listeners.
 */
#include "platform/core/EventDispatcher.h"

#include <algorithm>

namespace platform {

Subscription EventDispatcher::listen(const std::string& type, Listener listener, bool useCapture,
                                     int priority) {
    if (!table_) table_ = std::make_shared<Table>(*this);
    const std::uint64_t id = table_->nextId++;
    auto& list = table_->byType[type];
    auto entry = std::make_shared<Entry>(Entry{id, std::move(listener), useCapture, priority});
    // The new entry goes before the first one of lower priority: into 10, 5, 5 a 7 goes second and
    // another 5 last.
    auto pos = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->priority < priority; });
    list.insert(pos, std::move(entry));
    table_->typesById.emplace(id, type);
    listenersChanged(type);
    return Subscription(table_, id);
}

void EventDispatcher::remove(std::uint64_t id) {
    auto t = table_->typesById.find(id);
    if (t == table_->typesById.end()) return;
    // Copied, as erasing t destroys the string it refers to.
    const std::string type = t->second;
    table_->typesById.erase(t);
    auto& list = table_->byType[type];
    // Destroyed last, after the dispatcher is done: what the listener holds may own the dispatcher.
    std::shared_ptr<Entry> gone;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->removed = true;
            gone = std::move(*it);
            list.erase(it);
            break;
        }
    }
    if (list.empty()) table_->byType.erase(type);
    listenersChanged(type);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    if (!table_) return false;
    auto it = table_->byType.find(type);
    return it != table_->byType.end() && !it->second.empty();
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // target_ stays set after a delivery, so it marks an event as used. Listeners then act on the
    // copy, and only the return value tells the caller about preventDefault().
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
    if (auto self = weak_from_this().lock()) keepAlive.push_back(std::move(self));
    for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) {
        ancestors.push_back(p);
        if (auto alive = p->weak_from_this().lock()) keepAlive.push_back(std::move(alive));
    }

    event.target_ = this;
    // With a child in a parent in a root, ancestors is parent, root: capture runs root then
    // parent, bubbling parent then root.
    for (auto it = ancestors.rbegin(); it != ancestors.rend() && !event.stopped_; ++it)
        (*it)->invoke(event, EventPhase::Capturing);
    // Capture listeners on the target itself do not run here; invoke() skips them.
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
    if (!table_) return;
    auto found = table_->byType.find(event.type());
    if (found == table_->byType.end()) return;
    // The copy lets listeners change the list while it is walked, and its shared pointers keep an
    // entry alive while its function runs.
    const EntryList snapshot = found->second;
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
