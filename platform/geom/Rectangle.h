/*
 * Keeps a rectangle as origin plus size and derives the right and bottom edges on demand. United
 * and intersection work on edges and turn the result back into origin and size.
 */
#pragma once

#include <algorithm>

#include "platform/geom/Point.h"

namespace platform {

// An axis-aligned rectangle; a width or height of 0 or less is empty.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Half-open: the left and top edges belong to the rectangle, the right and bottom don't. With
    // x 0 and width 10, 0 is inside and 10 is outside, so adjoining rectangles never both claim a
    // point.
    bool contains(double px, double py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    bool operator==(const Rectangle& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }

    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rectangle united(const Rectangle& o) const {
        if (o.isEmpty()) return *this;
        if (isEmpty()) return o;
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    // {0,0,10,10} and {6,4,10,10} give {6,4,4,6}. Rectangles that only touch, or an empty operand,
    // give the zero rectangle, which is what intersects() relies on.
    Rectangle intersection(const Rectangle& o) const {
        const double l = std::max(x, o.x), t = std::max(y, o.y);
        const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    bool intersects(const Rectangle& o) const { return !intersection(o).isEmpty(); }
};

}  // namespace platform
