/*
 * Builds colour transforms and chains them into one, so a whole path of nested objects costs one
 * multiply and one add per channel. The builders start from the identity defaults and write only
 * what differs. Nothing is clamped here, so intermediate offsets may leave the channel range.
 */
#include "platform/render/ColorTransform.h"

namespace platform {

ColorTransform ColorTransform::tint(std::uint32_t rgb, double alphaMultiplier) {
    ColorTransform t;
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 0;
    t.alphaMultiplier = alphaMultiplier;
    t.redOffset = (rgb >> 16) & 0xFF;
    t.greenOffset = (rgb >> 8) & 0xFF;
    t.blueOffset = rgb & 0xFF;
    return t;
}

ColorTransform ColorTransform::alpha(double multiplier) {
    ColorTransform t;
    t.alphaMultiplier = multiplier;
    return t;
}

bool ColorTransform::isIdentity() const {
    return *this == ColorTransform{};
}

ColorTransform ColorTransform::then(const ColorTransform& o) const {
    // o(this(c)) = (c * m + off) * om + ooff
    ColorTransform r;
    r.redMultiplier = redMultiplier * o.redMultiplier;
    r.greenMultiplier = greenMultiplier * o.greenMultiplier;
    r.blueMultiplier = blueMultiplier * o.blueMultiplier;
    r.alphaMultiplier = alphaMultiplier * o.alphaMultiplier;
    // This offset passes through the outer multiplier too. With x0.5 +20 followed by x2 +10 the
    // result is x1 +50, so 100 becomes 150, the same as 100 to 70 to 150.
    r.redOffset = redOffset * o.redMultiplier + o.redOffset;
    r.greenOffset = greenOffset * o.greenMultiplier + o.greenOffset;
    r.blueOffset = blueOffset * o.blueMultiplier + o.blueOffset;
    r.alphaOffset = alphaOffset * o.alphaMultiplier + o.alphaOffset;
    return r;
}

// Compares exactly, so isIdentity fails for a multiplier that only comes near 1 through rounding.
bool ColorTransform::operator==(const ColorTransform& o) const {
    return redMultiplier == o.redMultiplier && greenMultiplier == o.greenMultiplier &&
           blueMultiplier == o.blueMultiplier && alphaMultiplier == o.alphaMultiplier &&
           redOffset == o.redOffset && greenOffset == o.greenOffset && blueOffset == o.blueOffset &&
           alphaOffset == o.alphaOffset;
}

}  // namespace platform
