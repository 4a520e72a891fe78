#pragma once

#include <memory>
#include <vector>

#include "platform/display/Graphics.h"
#include "platform/geom/Point.h"
#include "platform/render/BitmapData.h"

namespace platform {

// Draws a picture onto any four-cornered shape as a grid of picture-filled triangles: the picture is
// cut into (subdivisions + 1) x (subdivisions + 1) cells of two triangles each, and every grid point
// is placed by bilinear interpolation between the corners. The grid and its texture coordinates are
// made once for the picture; drawing only places the points.
class QuadDistortion {
public:
    explicit QuadDistortion(std::shared_ptr<const BitmapData> picture, int subdivisions = 6);

    // Adds the picture, smoothed or not and never repeated, to the drawing with its top-left,
    // top-right, bottom-right and bottom-left corners at the points.
    void draw(Graphics& g, Point topLeft, Point topRight, Point bottomRight, Point bottomLeft,
              bool smooth = true) const;

    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

private:
    std::shared_ptr<const BitmapData> picture_;
    int cells_;
    std::vector<double> uvs_;
    std::vector<int> indices_;
};

}  // namespace platform
