#pragma once

#include <memory>
#include <string>

namespace platform {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

// An event of the display tree or of any other dispatcher. Subclasses that carry data override clone()
// so that a re-dispatched event keeps its fields.
class Event {
public:
    // Types the runtime itself dispatches.
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* CONNECT = "connect";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = delete;

    // A fresh, undispatched copy with the same type, flags and payload.
    virtual std::unique_ptr<Event> clone() const;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    EventPhase eventPhase() const { return phase_; }

    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() { stopped_ = stoppedImmediately_ = true; }
    bool isPropagationStopped() const { return stopped_; }
    void preventDefault() {
        if (cancelable_) defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }

protected:
    // For subclasses' clone(): copies *this as E and clears the copy's dispatch state.
    template <class E>
    std::unique_ptr<Event> cloneAs() const {
        auto copy = std::make_unique<E>(static_cast<const E&>(*this));
        copy->resetDispatchState();
        return copy;
    }

private:
    friend class EventDispatcher;
    void resetDispatchState();

    std::string type_;
    bool bubbles_;
    bool cancelable_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    EventPhase phase_ = EventPhase::None;
    bool stopped_ = false;
    bool stoppedImmediately_ = false;
    bool defaultPrevented_ = false;
};

}  // namespace platform
