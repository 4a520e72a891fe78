#include "platform/render/TriangleRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include "platform/render/Pixel.h"
#include "platform/render/PixelRows.h"

namespace platform {

namespace {

// std::lround (halves away from zero) for values well inside the range of long long, without the call.
long roundHalfAway(double x) {
    const auto whole = static_cast<long long>(x);
    const double fraction = x - static_cast<double>(whole);  // exact
    return static_cast<long>(whole + (fraction >= 0.5) - (fraction <= -0.5));
}

// Orders points by x, then by y, so that an edge gets the same start and end whichever way a
// triangle runs along it.
bool before(const Point& a, const Point& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

using EdgeKey = std::pair<std::pair<double, double>, std::pair<double, double>>;

// The key uses exact coordinates, not indices, so triangles that repeat a corner under different
// indices still share the edge.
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

    // Twice the signed area of the triangle from, to, p, which is the distance from the line times
    // the edge's length. For an edge from (0,0) to (4,0) and p = (1,2) it is 8, and 8 / 4 gives
    // the distance 2.
    double value(const Point& p) const {
        return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
    }
    // Whether a pixel centre on this side of a shared edge belongs to this triangle; a centre exactly
    // on the edge goes to the triangle on its positive side.
    bool claims(double v) const { return sign * v > 0 || (v == 0 && sign > 0); }
};

// The texel under a texture position, for the mesh drawn without smoothing.
std::uint32_t nearest(const BitmapData& tex, double u, double v) {
    const int ix = std::clamp(static_cast<int>(std::floor(u * tex.width())), 0, tex.width() - 1);
    const int iy = std::clamp(static_cast<int>(std::floor(v * tex.height())), 0, tex.height() - 1);
    return tex.row(iy)[ix];
}

// A triangle's edges as one row of pixels sees them, for placeRun.
struct RowEdges {
    double across[3];  // each edge function's first product, the row's own
    double down[3];
    double fromX[3];
    double sign[3];
    double invLength[3];
    bool shared[3];
    Point q[3];  // texture coordinates of the corners
};

// Four pixels of doubles at a time: one AVX2 register natively, two 128-bit halves in the baseline
// and in the browser. Each lane takes one pixel's double operations in their order, so the lanes give
// what one pixel at a time gives.
using Lanes = double __attribute__((vector_size(32)));
using LaneMask = decltype(Lanes{} < Lanes{});
using LaneInts = std::int32_t __attribute__((vector_size(16)));
constexpr int kLanes = 4;

// The lane helpers are always inlined into placeRun, unoptimised builds too: called from placeRun's
// AVX2 clone, a baseline helper would look for its 256-bit lanes and the place of its result in memory
// where the clone passes registers. Inlined, no call meets that calling convention, which g++ warns
// about as the file ends (hence for the whole file).
#pragma GCC diagnostic ignored "-Wpsabi"

// std::clamp's comparisons, lane by lane.
[[gnu::always_inline]] inline Lanes clampLanes(Lanes x, double lo, double hi) {
    const Lanes low = x < lo ? Lanes{} + lo : x;
    return hi < x ? Lanes{} + hi : low;
}

// Conversions between lanes of doubles and of 32-bit integers, toward zero, for values within the
// integers' range. The browser's SIMD has instructions for them that em++ does not pick by itself.
[[gnu::always_inline]] inline LaneInts toInts(Lanes x) {
#ifdef __wasm_simd128__
    v128_t half[2];
    std::memcpy(half, &x, sizeof x);
    const v128_t both = wasm_i32x4_shuffle(wasm_i32x4_trunc_sat_f64x2_zero(half[0]),
                                           wasm_i32x4_trunc_sat_f64x2_zero(half[1]), 0, 1, 4, 5);
    LaneInts out;
    std::memcpy(&out, &both, sizeof out);
    return out;
#else
    return __builtin_convertvector(x, LaneInts);
#endif
}
[[gnu::always_inline]] inline Lanes truncated(Lanes x) {
#ifdef __wasm_simd128__
    v128_t half[2];
    std::memcpy(half, &x, sizeof x);
    half[0] = wasm_f64x2_trunc(half[0]);
    half[1] = wasm_f64x2_trunc(half[1]);
    Lanes out;
    std::memcpy(&out, half, sizeof out);
    return out;
#else
    return __builtin_convertvector(__builtin_convertvector(x, LaneInts), Lanes);
#endif
}

// roundHalfAway for values within the range of 32-bit integers.
[[gnu::always_inline]] inline LaneInts roundLanes(Lanes x) {
    const Lanes whole = truncated(x);
    const Lanes fraction = x - whole;  // exact
    const Lanes up = fraction >= 0.5 ? Lanes{} + 1 : Lanes{};
    const Lanes down = fraction <= -0.5 ? Lanes{} + 1 : Lanes{};
    return toInts(whole + up - down);
}

// Pixels placed at a time: the edge functions, weights and texture places of a run are worked out
// together, then the run is mixed and drawn by PixelRows::blendSamples.
constexpr int kRun = 64;
static_assert(kRun % kLanes == 0);

// Where the pixels of a run sample the texture (offsets of the four texels, the weights of the
// bilinear mix) and their coverage, 0 for a pixel the triangle does not draw.
struct Placement {
    std::int32_t at00[kRun], at01[kRun], at10[kRun], at11[kRun];
    std::uint32_t fx[kRun], fy[kRun], coverage[kRun];
    PixelRows::Samples view() const { return {at00, at01, at10, at11, fx, fy, coverage}; }
};

void store(std::int32_t* to, LaneInts v) {
    std::memcpy(to, &v, sizeof v);
}
void store(std::uint32_t* to, LaneInts v) {
    std::memcpy(to, &v, sizeof v);
}

// Places the pixels x .. x + n - 1 of a row (n at most kRun) with the same operations in the same
// order as one pixel at a time: the edge functions, coverage and ownership, then the barycentric
// texture position, clamped to the texture and split into texels and weights.
MUROVANT_VECTOR_CLONES
void placeRun(const RowEdges& e, int x, int n, int width, int height, Placement& out) {
    const Lanes laneOffsets = {0, 1, 2, 3};
    for (int i = 0; i < n; i += kLanes) {
        const Lanes cx = (laneOffsets + static_cast<double>(x + i)) + 0.5;
        Lanes w[3];
        LaneMask mine = LaneMask{} == 0;
        Lanes coverage = Lanes{} + 1;
        for (int k = 0; k < 3; ++k) {
            const Lanes v = e.across[k] - e.down[k] * (cx - e.fromX[k]);
            w[k] = e.sign[k] * v;
            if (e.shared[k]) {
                // A centre exactly on a shared edge goes to the triangle on its positive side.
                mine &= (w[k] > 0) | ((v == 0) & (e.sign[k] > 0 ? LaneMask{} == 0 : LaneMask{}));
            } else {
                const Lanes c = clampLanes(w[k] * e.invLength[k] + 0.5, 0.0, 1.0);
                coverage = c < coverage ? c : coverage;
            }
        }
        const LaneMask on = mine & ~(coverage <= 0);
        // Barycentric weights: edge k's value is the weight of the corner opposite it.
        const Lanes total = w[0] + w[1] + w[2];
        const Lanes b0 = w[1] / total, b1 = w[2] / total, b2 = w[0] / total;
        const Lanes u = on ? b0 * e.q[0].x + b1 * e.q[1].x + b2 * e.q[2].x : Lanes{};
        const Lanes v = on ? b0 * e.q[0].y + b1 * e.q[1].y + b2 * e.q[2].y : Lanes{};
        const Lanes sx = clampLanes(u * width - 0.5, 0.0, width - 1.0);
        const Lanes sy = clampLanes(v * height - 0.5, 0.0, height - 1.0);
        const Lanes wholeX = truncated(sx), wholeY = truncated(sy);
        const LaneInts x0 = toInts(wholeX), y0 = toInts(wholeY);
        const LaneInts x1 = x0 + 1 < width - 1 ? x0 + 1 : LaneInts{} + (width - 1);
        const LaneInts y1 = y0 + 1 < height - 1 ? y0 + 1 : LaneInts{} + (height - 1);
        store(out.at00 + i, y0 * width + x0);
        store(out.at01 + i, y0 * width + x1);
        store(out.at10 + i, y1 * width + x0);
        store(out.at11 + i, y1 * width + x1);
        store(out.fx + i, roundLanes((sx - wholeX) * 256));
        store(out.fy + i, roundLanes((sy - wholeY) * 256));
        store(out.coverage + i, roundLanes(on ? coverage * 255 : Lanes{}));
    }
}

}  // namespace

void TriangleRasterizer::draw(BitmapData& target, const IntRect& clip, const BitmapData& texture,
                              const std::vector<Point>& positions, const std::vector<Point>& uvs,
                              const std::vector<int>& indices, bool smoothing) {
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
                RowEdges seen{};
                for (int k = 0; k < 3; ++k) {
                    const Edge& e = edges[k];
                    seen.across[k] = (e.to.x - e.from.x) * (y + 0.5 - e.from.y);
                    seen.down[k] = e.to.y - e.from.y;
                    seen.fromX[k] = e.from.x;
                    seen.sign[k] = e.sign;
                    seen.invLength[k] = e.invLength;
                    seen.shared[k] = e.shared;
                    seen.q[k] = q[k];
                }
                Placement placement;
                for (int x = first; x < last; x += kRun) {
                    const int n = std::min(kRun, last - x);
                    placeRun(seen, x, n, texture.width(), texture.height(), placement);
                    PixelRows::blendSamples(row + x, texture.pixels(), placement.view(), n, 255);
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
                std::uint32_t s = nearest(texture, u, v);
                const auto cov = static_cast<std::uint32_t>(roundHalfAway(coverage * 255));
                if (cov < 255) s = pixel::scale(s, cov);
                row[x] = pixel::over(row[x], s);
            }
        }
    }
}

}  // namespace platform
