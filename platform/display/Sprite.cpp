/*
 * Hands dragging to the stage's input router; off the stage both calls do nothing, and stopDrag
 * leaves another object's drag running.
 */
#include "platform/display/Sprite.h"

#include "platform/display/Stage.h"

namespace platform {

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds) {
    if (Stage* s = stage()) s->input().startDrag(*this, lockCenter, bounds);
}

void Sprite::stopDrag() {
    if (Stage* s = stage(); s && s->input().dragged() == this) s->input().stopDrag();
}

}  // namespace platform
