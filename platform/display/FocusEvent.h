#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace platform {

class DisplayObject;

// Focus moving from one object to another: "focusOut" on the object that loses it, then "focusIn" on
// the one that gets it. Both bubble; the related object is the other one (null for none).
class FocusEvent : public Event {
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

    FocusEvent(std::string type, DisplayObject* relatedObject)
        : Event(std::move(type), true), related_(relatedObject) {}

    std::unique_ptr<Event> clone() const override { return cloneAs<FocusEvent>(); }

    DisplayObject* relatedObject() const { return related_; }

private:
    DisplayObject* related_;
};

}  // namespace platform
