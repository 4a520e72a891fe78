#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/BitmapData.h"
#include "platform/render/IntRect.h"

namespace platform {

// How much of each pixel of an area a shape covers, 0..255; the area is in target pixels.
class CoverageMask {
public:
    CoverageMask() = default;
    explicit CoverageMask(const IntRect& area);

    const IntRect& area() const { return area_; }
    // The row at target y (inside the area); index 0 is the area's left edge.
    std::uint8_t* row(int y) { return values_.data() + static_cast<size_t>(y - area_.y) * area_.width; }
    const std::uint8_t* row(int y) const {
        return values_.data() + static_cast<size_t>(y - area_.y) * area_.width;
    }
    // Grows to hold the area too, keeping the values held.
    void extendTo(const IntRect& area);
    // Takes the source's values where the two areas overlap; the rest stays.
    void copyFrom(const CoverageMask& source);
    // Uncovers the region (cut to the area).
    void clear(const IntRect& region);
    // Paints a premultiplied colour times the coverage over the target (or in place of it, with
    // replace) within region, where the target's pixel (0, 0) lies at origin in the mask's coordinates.
    void paint(BitmapData& target, int originX, int originY, const IntRect& region, std::uint32_t colour,
               bool replace = false) const;

private:
    IntRect area_;
    std::vector<std::uint8_t> values_;
};

}  // namespace platform
