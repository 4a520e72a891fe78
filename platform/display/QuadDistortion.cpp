/*
 * Builds a grid of texture coordinates and triangle indices once, then maps it onto any four
 * corners at each draw. The order of points is shared by both steps: row by row from the top left,
 * with u and v running from 0 to 1.
 */
#include "platform/display/QuadDistortion.h"

#include <algorithm>

namespace platform {

QuadDistortion::QuadDistortion(std::shared_ptr<const BitmapData> picture, int subdivisions)
    : picture_(std::move(picture)), cells_(std::clamp(subdivisions, 0, 64) + 1) {
    // Cells need one more point than their number on each side: 6 subdivisions make 7 cells, 8 x 8
    // points and 98 triangles.
    const int side = cells_ + 1;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            uvs_.push_back(static_cast<double>(i) / cells_);
            uvs_.push_back(static_cast<double>(j) / cells_);
        }
    for (int j = 0; j < cells_; ++j)
        for (int i = 0; i < cells_; ++i) {
            // For a single cell the corners are 0, 1, 2, 3 and the triangles 0 1 2 and 1 3 2,
            // which share the diagonal 1-2.
            const int a = j * side + i, b = a + 1, c = a + side, d = c + 1;
            indices_.insert(indices_.end(), {a, b, c, b, d, c});
        }
}

void QuadDistortion::draw(Graphics& g, Point topLeft, Point topRight, Point bottomRight, Point bottomLeft,
                          bool smooth) const {
    if (!picture_) return;
    std::vector<double> vertices;
    vertices.reserve(uvs_.size());
    for (size_t k = 0; k < uvs_.size(); k += 2) {
        const double u = uvs_[k], v = uvs_[k + 1];
        const Point top = topLeft * (1 - u) + topRight * u;
        const Point bottom = bottomLeft * (1 - u) + bottomRight * u;
        const Point p = top * (1 - v) + bottom * v;
        vertices.push_back(p.x);
        vertices.push_back(p.y);
    }
    g.beginBitmapFill(picture_, smooth);
    g.drawTriangles(std::move(vertices), indices_, uvs_);
    g.endFill();
}

}  // namespace platform
