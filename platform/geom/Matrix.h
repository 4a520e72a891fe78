#pragma once

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // From the display object's fields: scale, then rotate (degrees), then translate.
    static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotationDeg);

    Point transform(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies this matrix, then the other one.
    Matrix then(const Matrix& o) const;
    Matrix inverted() const;
    // The bounds of the transformed rectangle.
    Rectangle transformBounds(const Rectangle& r) const;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool operator==(const Matrix& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

}  // namespace platform
