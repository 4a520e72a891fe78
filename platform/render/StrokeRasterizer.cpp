#include "platform/render/StrokeRasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

struct Span {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    bool empty() const { return lo > hi; }
    void add(double l, double h) {
        if (l > h) return;
        lo = std::min(lo, l);
        hi = std::max(hi, h);
    }
};

// A segment with round ends: the points within radius of the line from a to b.
struct Capsule {
    Point a, b;
    double ux = 0, uy = 0, length = 0;

    Capsule(Point from, Point to) : a(from), b(to) {
        length = Point::distance(a, b);
        if (length > 0) {
            ux = (b.x - a.x) / length;
            uy = (b.y - a.y) / length;
        }
    }

    double distance(double px, double py) const {
        if (length == 0) return std::hypot(px - a.x, py - a.y);
        const double t = std::clamp((px - a.x) * ux + (py - a.y) * uy, 0.0, length);
        return std::hypot(px - (a.x + ux * t), py - (a.y + uy * t));
    }

    // The x range of the points of row y within radius r. The shape is convex, so its row is one range:
    // the union of the two end discs' ranges and the band's.
    Span row(double y, double r) const {
        Span s;
        if (r <= 0) return s;
        for (const Point& c : {a, b}) {
            const double dy = y - c.y;
            if (std::fabs(dy) <= r) {
                const double half = std::sqrt(r * r - dy * dy);
                s.add(c.x - half, c.x + half);
            }
        }
        if (length == 0) return s;
        // Band: 0 <= (p - a) . u <= length and |(p - a) . n| <= r, n = (-uy, ux); both linear in x.
        double lo = -std::numeric_limits<double>::infinity(), hi = std::numeric_limits<double>::infinity();
        auto limit = [&](double coefficient, double constant, double from, double to) {
            // from <= (x - a.x) * coefficient + constant <= to
            if (coefficient == 0) {
                if (constant < from || constant > to) hi = -std::numeric_limits<double>::infinity();
                return;
            }
            double l = (from - constant) / coefficient, h = (to - constant) / coefficient;
            if (l > h) std::swap(l, h);
            lo = std::max(lo, a.x + l);
            hi = std::min(hi, a.x + h);
        };
        const double dy = y - a.y;
        limit(ux, dy * uy, 0, length);
        limit(-uy, dy * ux, -r, r);
        s.add(lo, hi);
        return s;
    }
};

// The first and last pixel whose centre lies in the span, clipped to [minX, maxX].
bool pixelRange(const Span& s, int minX, int maxX, int& first, int& last) {
    if (s.empty()) return false;
    const double f = std::ceil(s.lo - 0.5), l = std::floor(s.hi - 0.5);
    first = static_cast<int>(std::max<double>(f, minX));
    last = static_cast<int>(std::min<double>(l, maxX));
    return first <= last;
}

}  // namespace

IntRect StrokeRasterizer::segmentArea(Point a, Point b, double width) {
    const double r = width / 2 + 0.5;
    return IntRect::covering({std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::fabs(a.x - b.x) + 2 * r,
                              std::fabs(a.y - b.y) + 2 * r});
}

IntRect StrokeRasterizer::addSegment(CoverageMask& mask, Point a, Point b, double width,
                                     std::uint8_t strength) {
    const IntRect area = segmentArea(a, b, width).intersection(mask.area());
    if (area.isEmpty() || !(width > 0) || strength == 0) return {};
    const Capsule capsule(a, b);
    const double r = width / 2;
    const IntRect& m = mask.area();
    for (int y = area.y; y < area.bottom(); ++y) {
        const double cy = y + 0.5;
        int outFirst, outLast;
        if (!pixelRange(capsule.row(cy, r + 0.5), area.x, area.right() - 1, outFirst, outLast)) continue;
        // No inner pixels: an empty range after the outline, also where coordinates are negative.
        int inFirst = 0, inLast = 0;
        if (!pixelRange(capsule.row(cy, r - 0.5), outFirst, outLast, inFirst, inLast)) {
            inFirst = outLast + 1;
            inLast = outLast;
        }
        std::uint8_t* row = mask.row(y);
        auto edge = [&](int x) {
            const double c = std::clamp(r + 0.5 - capsule.distance(x + 0.5, cy), 0.0, 1.0);
            const auto v = static_cast<std::uint8_t>(std::lround(c * strength));
            std::uint8_t& cell = row[x - m.x];
            if (v > cell) cell = v;
        };
        for (int x = outFirst; x < std::min(inFirst, outLast + 1); ++x)
            edge(x);
        for (int x = inFirst; x <= inLast; ++x) {
            std::uint8_t& cell = row[x - m.x];
            if (strength > cell) cell = strength;
        }
        for (int x = std::max(inLast + 1, inFirst); x <= outLast; ++x)
            edge(x);
    }
    return area;
}

}  // namespace platform
