#pragma once

#include <algorithm>
#include <cmath>

#include "platform/geom/Rectangle.h"

namespace platform {

// A rectangle of whole pixels; a width or height of 0 or less is empty.
struct IntRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(int px, int py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    bool operator==(const IntRect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }

    IntRect intersection(const IntRect& o) const {
        const int l = std::max(x, o.x), t = std::max(y, o.y);
        const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    IntRect united(const IntRect& o) const {
        if (o.isEmpty()) return *this;
        if (isEmpty()) return o;
        const int l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    IntRect grown(int dx, int dy) const {
        if (isEmpty()) return *this;
        return {x - dx, y - dy, width + 2 * dx, height + 2 * dy};
    }
    IntRect translated(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
    long long area() const { return isEmpty() ? 0 : static_cast<long long>(width) * height; }

    // The pixels a rectangle touches, so that nothing it covers is left out. Coordinates are limited to
    // a range no bitmap reaches, so that huge or infinite bounds stay safe to compute with.
    static IntRect covering(const Rectangle& r) {
        if (!(r.width > 0) || !(r.height > 0) || std::isnan(r.x) || std::isnan(r.y)) return {};
        constexpr double kLimit = 1 << 28;
        const double l = std::clamp(std::floor(r.x), -kLimit, kLimit);
        const double t = std::clamp(std::floor(r.y), -kLimit, kLimit);
        const double rt = std::clamp(std::ceil(r.right()), -kLimit, kLimit);
        const double bt = std::clamp(std::ceil(r.bottom()), -kLimit, kLimit);
        if (rt <= l || bt <= t) return {};
        return {static_cast<int>(l), static_cast<int>(t), static_cast<int>(rt - l), static_cast<int>(bt - t)};
    }
};

}  // namespace platform
