#pragma once

#include <cstdint>

namespace games {

// The brush the brush panel sends with "CHANGE_BRUSH" and the paint screen hands to the canvas. A new
// record is made for every send; nobody changes one after it is sent.
class BrushVO {
public:
    explicit BrushVO(std::int32_t size = 0, std::int32_t blur = 0, std::int32_t color = 0, double alpha = 1)
        : size(size), blur(blur), color(color), alpha(alpha) {}

    // Stroke width in canvas pixels.
    std::int32_t size;
    // Blur radius of the stroke.
    std::int32_t blur;
    // 0xRRGGBB.
    std::int32_t color;
    // Opacity, 0 to 1.
    double alpha;
};

}  // namespace games
