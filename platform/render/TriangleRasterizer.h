#pragma once

#include <vector>

#include "platform/geom/Point.h"
#include "platform/render/BitmapData.h"

namespace platform {

// Triangles filled with a picture (a mesh), smoothed or not, never repeated: texture coordinates
// beyond 0..1 take the picture's edge pixels. An edge that two triangles share is drawn hard, each
// pixel belonging to exactly one of them, so a mesh shows no seams; the mesh's outline is antialiased.
class TriangleRasterizer {
public:
    // positions in target pixels; uvs 0..1 across the texture, one per position; indices three per
    // triangle (empty: the positions taken three by three).
    static void draw(BitmapData& target, const IntRect& clip, const BitmapData& texture,
                     const std::vector<Point>& positions, const std::vector<Point>& uvs,
                     const std::vector<int>& indices, bool smoothing);
};

}  // namespace platform
