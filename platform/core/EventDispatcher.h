#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Subscription.h"

namespace platform {

// Listeners by event type, and dispatch with capture, target and bubble phases along eventParent().
// Listeners added during a dispatch wait for the next one; listeners removed during a dispatch are not
// called any more.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // Listens until the subscription goes: the way to listen to anything the listener's owner does not
    // own (the stage, a model, a view seen from its mediator). Higher priorities run first; equal
    // priorities in the order of adding.
    Subscription listen(const std::string& type, Listener listener, bool useCapture = false,
                        int priority = 0);
    // Typed form: the listener runs only for events of class E (others are ignored).
    template <class E>
    Subscription listen(const std::string& type, std::function<void(E&)> listener, bool useCapture = false,
                        int priority = 0) {
        return listen(type, typed<E>(std::move(listener)), useCapture, priority);
    }
    // Listens for the dispatcher's whole life, with no subscription to keep. Only for listeners whose
    // captures live at least as long as the dispatcher: on the object itself, on a part the listener's
    // owner owns (a view's children, a member), or a listener that owns what it reaches.
    void addEventListener(const std::string& type, Listener listener, bool useCapture = false,
                          int priority = 0) {
        listen(type, std::move(listener), useCapture, priority).release();
    }
    template <class E>
    void addEventListener(const std::string& type, std::function<void(E&)> listener, bool useCapture = false,
                          int priority = 0) {
        addEventListener(type, typed<E>(std::move(listener)), useCapture, priority);
    }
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
        std::uint64_t id;
        Listener fn;
        bool capture;
        int priority;
        bool removed = false;
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;
    // The listeners, owned through a shared pointer that subscriptions watch: they end nothing once
    // the dispatcher is gone.
    class Table final : public Subscription::Source {
    public:
        explicit Table(EventDispatcher& owner) : owner(owner) {}
        void unsubscribe(std::uint64_t id) override { owner.remove(id); }

        EventDispatcher& owner;
        std::unordered_map<std::string, EntryList> byType;
        std::unordered_map<std::uint64_t, std::string> typesById;
        std::uint64_t nextId = 1;
    };

    template <class E>
    static Listener typed(std::function<void(E&)> listener) {
        return [fn = std::move(listener)](Event& e) {
            if (auto* typed = dynamic_cast<E*>(&e)) fn(*typed);
        };
    }
    void remove(std::uint64_t id);
    bool dispatchNow(Event& event);
    void invoke(Event& event, EventPhase phase);

    std::shared_ptr<Table> table_;  // made by the first listener
};

}  // namespace platform
