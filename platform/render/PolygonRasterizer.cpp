#include "platform/render/PolygonRasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Accumulates the signed area of edges over an area of width x height pixels (local coordinates);
// each row has two spare cells on the right for edges that end on or beyond the last column.
class Accumulator {
public:
    Accumulator(int width, int height)
        : width_(width),
          height_(height),
          stride_(width + 2),
          cells_(static_cast<size_t>(stride_) * height, 0.f) {}

    // Adds an edge, with the parts left or right of the area laid onto its left or right border: the
    // coverage inside depends only on how far up or down an edge runs beyond the border, not where.
    void edge(Point p0, Point p1) {
        // Where the edge crosses the borders, in order along it.
        double cuts[4] = {0, 0, 0, 0};
        int n = 1;
        for (double x : {0.0, double(width_)})
            if ((p0.x - x) * (p1.x - x) < 0) cuts[n++] = (x - p0.x) / (p1.x - p0.x);
        if (n == 3 && cuts[1] > cuts[2]) std::swap(cuts[1], cuts[2]);
        cuts[n++] = 1;
        auto at = [&](double t) { return Point{p0.x + (p1.x - p0.x) * t, p0.y + (p1.y - p0.y) * t}; };
        for (int i = 0; i + 1 < n; ++i)
            clamped(at(cuts[i]), at(cuts[i + 1]));
    }

    float* row(int y) { return cells_.data() + static_cast<size_t>(y) * stride_; }

private:
    void clamped(Point a, Point b) {
        const double w = width_;
        a.x = std::clamp(a.x, 0.0, w);
        b.x = std::clamp(b.x, 0.0, w);
        line(a, b);
    }

    void line(Point a, Point b) {
        if (a.y == b.y) return;
        float dir = 1;
        if (a.y > b.y) {
            std::swap(a, b);
            dir = -1;
        }
        const double dxdy = (b.x - a.x) / (b.y - a.y);
        const int firstRow = std::max(0, static_cast<int>(std::floor(a.y)));
        const int endRow = std::min(height_, static_cast<int>(std::ceil(b.y)));
        for (int y = firstRow; y < endRow; ++y) {
            const double top = std::max<double>(y, a.y), bottom = std::min<double>(y + 1, b.y);
            const double xa = a.x + (top - a.y) * dxdy, xb = a.x + (bottom - a.y) * dxdy;
            span(row(y), xa, xb, static_cast<float>(bottom - top) * dir);
        }
    }

    // One row's piece of an edge from x = xa to x = xb, covering d of the row's height (signed).
    static void span(float* cells, double xa, double xb, float d) {
        const double xl = std::min(xa, xb), xr = std::max(xa, xb);
        const double xlFloor = std::floor(xl);
        const int il = static_cast<int>(xlFloor);
        const int ir = static_cast<int>(std::ceil(xr));
        if (ir <= il + 1) {
            // Within one column: the part of the column right of the piece's middle.
            const float mid = static_cast<float>(0.5 * (xa + xb) - xlFloor);
            cells[il] += d - d * mid;
            cells[il + 1] += d * mid;
            return;
        }
        const float s = static_cast<float>(1.0 / (xr - xl));
        const float fl = static_cast<float>(xl - xlFloor);
        const float first = 0.5f * s * (1 - fl) * (1 - fl);
        const float fr = static_cast<float>(xr - std::ceil(xr) + 1);
        const float last = 0.5f * s * fr * fr;
        cells[il] += d * first;
        if (ir == il + 2) {
            cells[il + 1] += d * (1 - first - last);
        } else {
            const float second = s * (1.5f - fl);
            cells[il + 1] += d * (second - first);
            for (int i = il + 2; i < ir - 1; ++i)
                cells[i] += d * s;
            const float beforeLast = second + static_cast<float>(ir - il - 3) * s;
            cells[ir - 1] += d * (1 - beforeLast - last);
        }
        cells[ir] += d * last;
    }

    int width_, height_, stride_;
    std::vector<float> cells_;
};

}  // namespace

IntRect PolygonRasterizer::area(const std::vector<Contour>& contours) {
    double l = std::numeric_limits<double>::infinity(), t = l, r = -l, b = -l;
    for (const auto& c : contours)
        for (const Point& p : c) {
            l = std::min(l, p.x);
            t = std::min(t, p.y);
            r = std::max(r, p.x);
            b = std::max(b, p.y);
        }
    if (!(r > l) || !(b > t)) return {};
    return IntRect::covering({l, t, r - l, b - t});
}

void PolygonRasterizer::fill(CoverageMask& mask, const std::vector<Contour>& contours) {
    const IntRect target = area(contours).intersection(mask.area());
    if (target.isEmpty()) return;
    Accumulator acc(target.width, target.height);
    const Point origin{double(target.x), double(target.y)};
    for (const auto& c : contours) {
        if (c.size() < 3) continue;
        for (size_t i = 0; i < c.size(); ++i)
            acc.edge(c[i] - origin, c[(i + 1) % c.size()] - origin);
    }
    const IntRect& m = mask.area();
    for (int y = 0; y < target.height; ++y) {
        const float* cells = acc.row(y);
        std::uint8_t* out = mask.row(target.y + y) + (target.x - m.x);
        float sum = 0;
        for (int x = 0; x < target.width; ++x) {
            sum += cells[x];
            const auto v = static_cast<std::uint8_t>(std::min(1.f, std::fabs(sum)) * 255 + 0.5f);
            if (v > out[x]) out[x] = v;
        }
    }
}

}  // namespace platform
