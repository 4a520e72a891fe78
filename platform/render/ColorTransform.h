#pragma once

#include <cstdint>

namespace platform {

// Multipliers and offsets per channel, applied to the unpremultiplied colour: c' = c * multiplier +
// offset, clamped to 0..255. Offsets are in channel units (-255..255).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // Sets the colour to 0xRRGGBB and keeps the alpha: the tint of drawn symbols.
    static ColorTransform tint(std::uint32_t rgb, double alphaMultiplier = 1);
    static ColorTransform alpha(double multiplier);

    bool isIdentity() const;
    bool hasOffsets() const {
        return redOffset != 0 || greenOffset != 0 || blueOffset != 0 || alphaOffset != 0;
    }
    // This transform applied after the inner one (a child's own, then its parent's: child.then(parent)).
    ColorTransform then(const ColorTransform& outer) const;
    bool operator==(const ColorTransform& o) const;
};

}  // namespace platform
