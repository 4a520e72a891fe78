#include "platform/render/TriangleRasterizer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace platform {

namespace {

// std::lround (halves away from zero) for values well inside the range of long long, without the call.
long roundHalfAway(double x) {
    const auto whole = static_cast<long long>(x);
    const double fraction = x - static_cast<double>(whole);  // exact
    return static_cast<long>(whole + (fraction >= 0.5) - (fraction <= -0.5));
}

bool before(const Point& a, const Point& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

using EdgeKey = std::pair<std::pair<double, double>, std::pair<double, double>>;

EdgeKey keyOf(const Point& a, const Point& b) {
    const Point& lo = before(a, b) ? a : b;
    const Point& hi = before(a, b) ? b : a;
    return {{lo.x, lo.y}, {hi.x, hi.y}};
}

// One edge of a triangle. The edge function is computed from the edge's lower endpoint, whichever
// triangle asks, so that two triangles sharing it get exactly opposite values.
struct Edge {
    Point from, to;
    double sign = 1;  // makes the inside positive
    double invLength = 0;
    bool shared = false;

    double value(const Point& p) const {
        return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
    }
    // Whether a pixel centre on this side of a shared edge belongs to this triangle; a centre exactly
    // on the edge goes to the triangle on its positive side.
    bool claims(double v) const { return sign * v > 0 || (v == 0 && sign > 0); }
};

std::uint32_t sample(const BitmapData& tex, double u, double v, bool smoothing) {
    const double x = u * tex.width(), y = v * tex.height();
    if (!smoothing) {
        const int ix = std::clamp(static_cast<int>(std::floor(x)), 0, tex.width() - 1);
        const int iy = std::clamp(static_cast<int>(std::floor(y)), 0, tex.height() - 1);
        return tex.row(iy)[ix];
    }
    const double sx = std::clamp(x - 0.5, 0.0, tex.width() - 1.0),
                 sy = std::clamp(y - 0.5, 0.0, tex.height() - 1.0);
    const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
    const int x1 = std::min(x0 + 1, tex.width() - 1), y1 = std::min(y0 + 1, tex.height() - 1);
    const auto fx = static_cast<std::uint32_t>(roundHalfAway((sx - x0) * 256));
    const auto fy = static_cast<std::uint32_t>(roundHalfAway((sy - y0) * 256));
    const std::uint32_t top = pixel::mix(tex.row(y0)[x0], tex.row(y0)[x1], fx);
    const std::uint32_t bottom = pixel::mix(tex.row(y1)[x0], tex.row(y1)[x1], fx);
    return pixel::mix(top, bottom, fy);
}

// A triangle's edges as one row of pixels sees them, for placeRow.
struct RowEdges {
    double across[3];  // each edge function's first product, the row's own
    double down[3];
    double fromX[3];
    double sign[3];
    double invLength[3];
    bool shared[3];
    Point q[3];  // texture coordinates of the corners
};

// Pixels placed at a time: the edge functions, weights and texture positions of a run are worked out
// together before any is drawn, which keeps their long chains of divisions apart from the memory.
constexpr int kRun = 64;

// For the pixels x .. x + n - 1 of a row (n at most kRun): whether each is drawn, its coverage 0..255
// and where it samples the texture (smoothed: the texels and weights of the bilinear mix), with the
// same operations in the same order as one pixel at a time.
void placeRow(const RowEdges& e, int x, int n, int width, int height, std::int32_t* __restrict drawn,
              std::int32_t* __restrict cover, std::int32_t* __restrict tx, std::int32_t* __restrict ty,
              std::int32_t* __restrict fx, std::int32_t* __restrict fy) {
    for (int i = 0; i < n; ++i) {
        const double cx = (x + i) + 0.5;
        double w[3];
        bool mine = true;
        double coverage = 1;
        for (int k = 0; k < 3; ++k) {
            const double v = e.across[k] - e.down[k] * (cx - e.fromX[k]);
            w[k] = e.sign[k] * v;
            const bool claims = w[k] > 0 || (v == 0 && e.sign[k] > 0);
            mine = mine && (!e.shared[k] || claims);
            const double c = std::clamp(w[k] * e.invLength[k] + 0.5, 0.0, 1.0);
            coverage = e.shared[k] ? coverage : std::min(coverage, c);
        }
        const bool on = mine && !(coverage <= 0);
        // Barycentric weights: edge k's value is the weight of the corner opposite it.
        const double total = w[0] + w[1] + w[2];
        const double b0 = w[1] / total, b1 = w[2] / total, b2 = w[0] / total;
        const double u = on ? b0 * e.q[0].x + b1 * e.q[1].x + b2 * e.q[2].x : 0.0;
        const double v = on ? b0 * e.q[0].y + b1 * e.q[1].y + b2 * e.q[2].y : 0.0;
        const double sx = std::clamp(u * width - 0.5, 0.0, width - 1.0);
        const double sy = std::clamp(v * height - 0.5, 0.0, height - 1.0);
        const auto x0 = static_cast<std::int32_t>(sx), y0 = static_cast<std::int32_t>(sy);
        drawn[i] = on;
        cover[i] = static_cast<std::int32_t>(roundHalfAway(on ? coverage * 255 : 0.0));
        tx[i] = x0;
        ty[i] = y0;
        fx[i] = static_cast<std::int32_t>(roundHalfAway((sx - x0) * 256));
        fy[i] = static_cast<std::int32_t>(roundHalfAway((sy - y0) * 256));
    }
}

}  // namespace

void TriangleRasterizer::draw(BitmapData& target, const IntRect& clip, const BitmapData& texture,
                              const std::vector<Point>& positions, const std::vector<Point>& uvs,
                              const std::vector<int>& indices, bool smoothing,
                              const PixelTransform& transform) {
    if (texture.isEmpty() || uvs.size() < positions.size()) return;
    std::vector<int> order = indices;
    if (order.empty())
        for (size_t i = 0; i + 2 < positions.size(); i += 3)
            for (int k = 0; k < 3; ++k)
                order.push_back(static_cast<int>(i) + k);
    order.resize(order.size() - order.size() % 3);
    for (int i : order)
        if (i < 0 || static_cast<size_t>(i) >= positions.size()) return;

    std::map<EdgeKey, int> uses;
    for (size_t t = 0; t < order.size(); t += 3)
        for (int k = 0; k < 3; ++k)
            ++uses[keyOf(positions[order[t + k]], positions[order[t + (k + 1) % 3]])];

    const IntRect area = clip.intersection(target.rect());
    std::uint32_t* base = target.pixelsForWriting(area);
    for (size_t t = 0; t < order.size(); t += 3) {
        const Point p[3] = {positions[order[t]], positions[order[t + 1]], positions[order[t + 2]]};
        const Point q[3] = {uvs[order[t]], uvs[order[t + 1]], uvs[order[t + 2]]};
        const double area2 = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
        if (area2 == 0 || !std::isfinite(area2)) continue;
        const double orientation = area2 > 0 ? 1 : -1;
        Edge edges[3];
        for (int k = 0; k < 3; ++k) {
            const Point& a = p[k];
            const Point& b = p[(k + 1) % 3];
            Edge& e = edges[k];
            const bool forward = before(a, b);
            e.from = forward ? a : b;
            e.to = forward ? b : a;
            e.sign = forward ? orientation : -orientation;
            e.invLength = 1 / Point::distance(a, b);
            e.shared = uses[keyOf(a, b)] > 1;
        }
        const double minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
        const double minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
        const IntRect box =
            IntRect::covering({minX - 0.5, minY - 0.5, maxX - minX + 1, maxY - minY + 1}).intersection(area);
        for (int y = box.y; y < box.bottom(); ++y) {
            std::uint32_t* row = base + static_cast<size_t>(y) * target.width();
            // Only pixels whose centre lies within half a pixel outside every edge can be drawn: the
            // columns of the row where each edge function allows it, found from its slope with a
            // pixel to spare, then tested exactly.
            double from = box.x, to = box.right();
            for (const Edge& e : edges) {
                const double slope = -e.sign * (e.to.y - e.from.y);
                const double atZero = e.sign * e.value({0.5, y + 0.5});
                const double least = -1.5 / e.invLength;
                if (slope > 0)
                    from = std::max(from, std::floor((least - atZero) / slope) - 1);
                else if (slope < 0)
                    to = std::min(to, std::ceil((least - atZero) / slope) + 2);
                else if (atZero < least)
                    to = from;
            }
            const int first = static_cast<int>(std::max<double>(from, box.x));
            const int last = static_cast<int>(std::min<double>(to, box.right()));
            if (smoothing) {
                RowEdges row{};
                for (int k = 0; k < 3; ++k) {
                    const Edge& e = edges[k];
                    row.across[k] = (e.to.x - e.from.x) * (y + 0.5 - e.from.y);
                    row.down[k] = e.to.y - e.from.y;
                    row.fromX[k] = e.from.x;
                    row.sign[k] = e.sign;
                    row.invLength[k] = e.invLength;
                    row.shared[k] = e.shared;
                    row.q[k] = q[k];
                }
                std::int32_t drawn[kRun], cover[kRun], tx[kRun], ty[kRun], fx[kRun], fy[kRun];
                std::uint32_t* out = base + static_cast<size_t>(y) * target.width();
                for (int x = first; x < last; x += kRun) {
                    const int n = std::min(kRun, last - x);
                    placeRow(row, x, n, texture.width(), texture.height(), drawn, cover, tx, ty, fx, fy);
                    for (int i = 0; i < n; ++i) {
                        if (!drawn[i]) continue;
                        const std::uint32_t* r0 = texture.row(ty[i]);
                        const std::uint32_t* r1 = texture.row(std::min(ty[i] + 1, texture.height() - 1));
                        const int x1 = std::min(tx[i] + 1, texture.width() - 1);
                        const auto wx = static_cast<std::uint32_t>(fx[i]),
                                   wy = static_cast<std::uint32_t>(fy[i]);
                        std::uint32_t s = transform.apply(pixel::mix(pixel::mix(r0[tx[i]], r0[x1], wx),
                                                                     pixel::mix(r1[tx[i]], r1[x1], wx), wy));
                        const auto c = static_cast<std::uint32_t>(cover[i]);
                        if (c < 255) s = pixel::scale(s, c);
                        out[x + i] = pixel::over(out[x + i], s);
                    }
                }
                continue;
            }
            for (int x = first; x < last; ++x) {
                const Point c{x + 0.5, y + 0.5};
                double coverage = 1;
                double w[3];
                bool mine = true;
                for (int k = 0; k < 3 && mine; ++k) {
                    const double v = edges[k].value(c);
                    w[k] = edges[k].sign * v;
                    if (edges[k].shared)
                        mine = edges[k].claims(v);
                    else
                        coverage = std::min(coverage, std::clamp(w[k] * edges[k].invLength + 0.5, 0.0, 1.0));
                }
                if (!mine || coverage <= 0) continue;
                // Barycentric weights: edge k's value is the weight of the corner opposite it.
                const double total = w[0] + w[1] + w[2];
                const double b0 = w[1] / total, b1 = w[2] / total, b2 = w[0] / total;
                const double u = b0 * q[0].x + b1 * q[1].x + b2 * q[2].x;
                const double v = b0 * q[0].y + b1 * q[1].y + b2 * q[2].y;
                std::uint32_t s = transform.apply(sample(texture, u, v, smoothing));
                const auto cov = static_cast<std::uint32_t>(roundHalfAway(coverage * 255));
                if (cov < 255) s = pixel::scale(s, cov);
                row[x] = pixel::over(row[x], s);
            }
        }
    }
}

}  // namespace platform
