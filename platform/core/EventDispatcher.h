#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"

namespace platform {

// Listeners by event type, and dispatch with capture, target and bubble phases along eventParent().
// A listener is removed by the id that adding it returned. Listeners added during a dispatch wait for
// the next one; listeners removed during a dispatch are not called any more.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    using Listener = std::function<void(Event&)>;
    using ListenerId = std::uint64_t;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // Higher priorities run first; equal priorities in the order of adding.
    ListenerId addEventListener(const std::string& type, Listener listener, bool useCapture = false,
                                int priority = 0);
    // Typed form: the listener runs only for events of class E (others are ignored).
    template <class E>
    ListenerId addEventListener(const std::string& type, std::function<void(E&)> listener,
                                bool useCapture = false, int priority = 0) {
        return addEventListener(
            type,
            [fn = std::move(listener)](Event& e) {
                if (auto* typed = dynamic_cast<E*>(&e)) fn(*typed);
            },
            useCapture, priority);
    }
    // Returns false for an unknown or already removed id.
    bool removeEventListener(ListenerId id);
    bool hasEventListener(const std::string& type) const;

    // Returns false when a listener prevented the default action. An event that was dispatched before
    // is copied first, as a re-dispatch must not disturb the first delivery.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(static_cast<Event&>(event)); }

protected:
    // The next dispatcher up the propagation path (the display tree's parent); none by default.
    virtual EventDispatcher* eventParent() const { return nullptr; }
    // Runs after a listener of the type was added or removed.
    virtual void listenersChanged(const std::string& type) {}

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool capture;
        int priority;
        bool removed = false;
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;

    bool dispatchNow(Event& event);
    void invoke(Event& event, EventPhase phase);

    std::unordered_map<std::string, EntryList> listeners_;
    std::unordered_map<ListenerId, std::string> typesById_;
    static ListenerId nextId_;
};

}  // namespace platform
