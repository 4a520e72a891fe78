/*
 * Blends two child states number by number for tweened frames, and compares states by exact value.
 */
#include "platform/assets/ChildState.h"

namespace platform {

namespace {
double mix(double a, double b, double t) {
    return a + (b - a) * t;
}
}  // namespace

ChildState ChildState::between(const ChildState& a, const ChildState& b, double t) {
    // Returning b whole is what switches the visibility over, since the copy of a below never
    // takes b's; it also gives the end state without rounding.
    if (t >= 1) return b;
    ChildState s = a;
    s.x = mix(a.x, b.x, t);
    s.y = mix(a.y, b.y, t);
    s.scaleX = mix(a.scaleX, b.scaleX, t);
    s.scaleY = mix(a.scaleY, b.scaleY, t);
    s.rotation = mix(a.rotation, b.rotation, t);
    s.alpha = mix(a.alpha, b.alpha, t);
    for (std::size_t i = 0; i < 4; ++i) {
        s.colorMultiplier[i] = mix(a.colorMultiplier[i], b.colorMultiplier[i], t);
        s.colorOffset[i] = mix(a.colorOffset[i], b.colorOffset[i], t);
    }
    return s;
}

// Floating-point numbers are compared exactly, so states that differ by rounding alone are
// unequal.
bool ChildState::operator==(const ChildState& o) const {
    return x == o.x && y == o.y && scaleX == o.scaleX && scaleY == o.scaleY && rotation == o.rotation &&
           alpha == o.alpha && visible == o.visible && colorMultiplier == o.colorMultiplier &&
           colorOffset == o.colorOffset;
}

}  // namespace platform
