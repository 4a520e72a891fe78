#pragma once

#include <optional>

#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/render/ColorTransform.h"

namespace platform {

// How a bitmap or a display subtree is drawn into a bitmap: the matrix maps the source's own
// coordinates to the target's pixels, the clip (in target pixels) limits what changes, and smoothing
// picks bilinear over nearest sampling for a bitmap source (display objects use their own setting).
struct DrawOptions {
    Matrix matrix;
    ColorTransform colorTransform;
    std::optional<Rectangle> clip;
    bool smoothing = false;
};

}  // namespace platform
