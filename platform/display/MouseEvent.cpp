/*
 * Converts the event's stage point to its target's coordinates on each call, or leaves it in stage
 * coordinates when the target is no display object.
 */
#include "platform/display/MouseEvent.h"

#include "platform/display/DisplayObject.h"

namespace platform {

Point MouseEvent::local() const {
    const auto* object = dynamic_cast<const DisplayObject*>(target());
    return object ? object->globalToLocal(stage_) : stage_;
}

double MouseEvent::localX() const {
    return local().x;
}
double MouseEvent::localY() const {
    return local().y;
}

}  // namespace platform
