#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/geom/Point.h"

namespace platform {

class DisplayObject;

// A pointer event. Press, release, move, click, over and out bubble; roll over and roll out go to
// each object the pointer enters or leaves, without bubbling.
class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";

    MouseEvent(std::string type, bool bubbles, Point stagePoint, bool buttonDown,
               DisplayObject* relatedObject = nullptr)
        : Event(std::move(type), bubbles),
          stage_(stagePoint),
          buttonDown_(buttonDown),
          related_(relatedObject) {}

    std::unique_ptr<Event> clone() const override { return cloneAs<MouseEvent>(); }

    double stageX() const { return stage_.x; }
    double stageY() const { return stage_.y; }
    // The point in the coordinates of the event's target.
    double localX() const;
    double localY() const;
    bool buttonDown() const { return buttonDown_; }
    // For over and out events: the object the pointer comes from or goes to (may be null).
    DisplayObject* relatedObject() const { return related_; }

private:
    Point local() const;

    Point stage_;
    bool buttonDown_;
    DisplayObject* related_;
};

}  // namespace platform
