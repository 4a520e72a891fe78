/*
 * Finds where a drawn child stands on a given frame: it picks the key in force and, for a tween,
 * blends it with the key after it.
 */
#include "platform/assets/ChildDefinition.h"

namespace platform {

const char* ChildDefinition::kindName(Kind kind) {
    switch (kind) {
        case Kind::Clip:
            return "clip";
        case Kind::Bitmap:
            return "bitmap";
        case Kind::Shape:
            return "shape";
        case Kind::Text:
            return "text";
        case Kind::Button:
            return "button";
    }
    return "?";
}

std::optional<ChildState> ChildDefinition::stateAt(int frame) const {
    if (frame < firstFrame || frame > lastFrame || keys.empty()) return std::nullopt;
    std::size_t k = 0;
    while (k + 1 < keys.size() && keys[k + 1].frame <= frame)
        ++k;
    const Key& key = keys[k];
    if (!key.tween || k + 1 == keys.size()) return key.state;
    const Key& next = keys[k + 1];
    // The cast keeps this from being integer division. With keys on frames 1 and 5, frame 2 gives
    // t = 1/4.
    const double t = static_cast<double>(frame - key.frame) / (next.frame - key.frame);
    return ChildState::between(key.state, next.state, t);
}

}  // namespace platform
