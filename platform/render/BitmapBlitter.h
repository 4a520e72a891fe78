#pragma once

#include "platform/geom/Matrix.h"
#include "platform/render/BitmapData.h"
#include "platform/render/PixelTransform.h"

namespace platform {

// Draws one bitmap over another through an affine matrix. Sampling is nearest (a source pixel per
// target pixel centre, hard edges) or bilinear (neighbours mixed, the source's edge pixels repeated
// inward, and the picture's outline antialiased by how far each target pixel centre lies inside it).
// Whole-pixel moves copy rows; scales without rotation use per-row and per-column tables.
class BitmapBlitter {
public:
    // matrix maps source pixels to target pixels; only target pixels inside clip change.
    static void draw(BitmapData& target, const IntRect& clip, const BitmapData& source, const Matrix& matrix,
                     const PixelTransform& transform, bool smoothing);
};

}  // namespace platform
