#pragma once

#include <vector>

#include "platform/geom/Point.h"
#include "platform/render/CoverageMask.h"

namespace platform {

// Antialiased fills of closed polygons by exact area coverage: each edge adds the signed area it
// sweeps to an accumulation row, whose running sum is the coverage. Overlapping contours of one
// winding add up to full coverage; a contour wound the other way inside another cuts a hole.
class PolygonRasterizer {
public:
    using Contour = std::vector<Point>;

    // The pixels the contours touch.
    static IntRect area(const std::vector<Contour>& contours);
    // Fills the contours into the mask (cut to its area), keeping the larger coverage per pixel.
    static void fill(CoverageMask& mask, const std::vector<Contour>& contours);
};

}  // namespace platform
