#pragma once

#include <cstdint>

#include "platform/geom/Point.h"
#include "platform/render/CoverageMask.h"

namespace platform {

// Antialiased strokes with round caps and round joints: a line is the union of its segments, each a
// rectangle with a half disc at both ends, so joints are round by construction. Coverage falls off
// over one pixel across the outline. Segments merge into a mask by keeping the larger coverage, so a
// line that crosses itself does not get denser. The work of a segment is bounded by its own
// rectangle: full rows of the inside are filled at once and only the outline is measured per pixel.
class StrokeRasterizer {
public:
    // The pixels a segment of the width touches.
    static IntRect segmentArea(Point a, Point b, double width);
    // Adds the segment to the mask (cut to the mask's area); strength 0..255 scales its coverage.
    // Returns the pixels it touched.
    static IntRect addSegment(CoverageMask& mask, Point a, Point b, double width,
                              std::uint8_t strength = 255);
};

}  // namespace platform
