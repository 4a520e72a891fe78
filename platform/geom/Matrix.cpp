/*
 * Builds, chains and inverts affine maps and takes bounds through them, treating a point as a row
 * vector, so that p.then(q) is the product pq.
 */
#include "platform/geom/Matrix.h"

#include <algorithm>
#include <cmath>

namespace platform {

Matrix Matrix::fromTransform(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    if (rotationDeg == 0) return {scaleX, 0, 0, scaleY, x, y};
    const double r = rotationDeg * M_PI / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    // With scaleX 2 and 90 degrees, (1, 0) goes to about (0, 2) before the translation.
    return {scaleX * cs, scaleX * sn, -scaleY * sn, scaleY * cs, x, y};
}

Matrix Matrix::then(const Matrix& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
            c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

Matrix Matrix::inverted() const {
    const double det = a * d - b * c;
    // A zero determinant would divide by zero; instead every point maps to (-tx, -ty).
    if (det == 0) return {0, 0, 0, 0, -tx, -ty};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The shift is undone in inverted scale: scale 2 with tx 10 gives -5.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rectangle Matrix::transformBounds(const Rectangle& r) const {
    // After a rotation any corner may be the outermost, so all four are compared.
    const Point p[4] = {transform({r.x, r.y}), transform({r.right(), r.y}), transform({r.x, r.bottom()}),
                        transform({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rt = p[0].x, bt = p[0].y;
    for (const auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rt = std::max(rt, q.x);
        bt = std::max(bt, q.y);
    }
    return {l, t, rt - l, bt - t};
}

}  // namespace platform
