#pragma once

#include <array>

namespace platform {

// How a drawn child stands on one frame of its symbol: its transform (scaled, then rotated clockwise by
// degrees, then moved), opacity, visibility and colour transform.
struct ChildState {
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;
    double alpha = 1;
    bool visible = true;
    // Red, green, blue and alpha: c' = c * multiplier + offset, the offsets in channel units (-255..255).
    std::array<double, 4> colorMultiplier{1, 1, 1, 1};
    std::array<double, 4> colorOffset{0, 0, 0, 0};

    // The state a fraction t (0..1) of the way from a to b, every number moving linearly; the
    // visibility stays a's until b is reached.
    static ChildState between(const ChildState& a, const ChildState& b, double t);

    bool operator==(const ChildState& o) const;
};

}  // namespace platform
