#include "platform/render/BitmapBlitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/PixelRows.h"

namespace platform {

namespace {

constexpr double kFixedOne = 4294967296.0;  // 32 fraction bits

// Gives 32.32 fixed point, so 1.5 becomes 6442450944. The whole part must fit a signed 32-bit
// number.
std::int64_t toFixed(double v) {
    return std::llround(v * kFixedOne);
}

// Coverage 0..255 of a target pixel whose centre lies distance device pixels inside an edge.
std::uint32_t edgeCoverage(double distance) {
    // A centre right on the edge gives 0.5 * 255 = 127.5, rounded to 128. Half a pixel inside
    // gives 255 and half a pixel outside gives 0, so the ramp is one device pixel wide.
    return static_cast<std::uint32_t>(std::lround(std::clamp(distance + 0.5, 0.0, 1.0) * 255));
}

// Coverage is applied after the colour transform, so the transform cannot alter how the outline
// fades.
void put(std::uint32_t& dst, std::uint32_t src, const PixelTransform& t, std::uint32_t coverage) {
    src = t.apply(src);
    if (coverage < 255) src = pixel::scale(src, coverage);
    dst = pixel::over(dst, src);
}

std::uint32_t bilinear(std::uint32_t p00, std::uint32_t p01, std::uint32_t p10, std::uint32_t p11, int fx,
                       int fy) {
    const std::uint32_t top = pixel::mix(p00, p01, static_cast<std::uint32_t>(fx));
    const std::uint32_t bottom = pixel::mix(p10, p11, static_cast<std::uint32_t>(fx));
    return pixel::mix(top, bottom, static_cast<std::uint32_t>(fy));
}

// One axis of a scale without rotation: for each target column (or row), where it samples.
struct AxisSample {
    int i0, i1, f;           // the two source pixels and the weight of the second (0..256)
    std::uint32_t coverage;  // 0 when the pixel lies outside
};

std::vector<AxisSample> axisTable(int from, int count, double scale, double offset, int size,
                                  bool smoothing) {
    std::vector<AxisSample> table(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        // With scale 2 and offset 0, targets 0, 1 and 2 give u = 0.25, 0.75 and 1.25, so nearest
        // sampling reads source pixels 0, 0 and 1. A negative scale runs the same formula
        // backwards and mirrors.
        const double u = (from + k + 0.5 - offset) / scale;  // source position of the pixel centre
        AxisSample& s = table[static_cast<size_t>(k)];
        if (!smoothing) {
            const double f = std::floor(u);
            const bool inside = f >= 0 && f < size;
            s = {inside ? static_cast<int>(f) : 0, 0, 0, inside ? 255u : 0u};
            continue;
        }
        // Source pixel centres lie at half units, hence the shift by 0.5: u = 0.75 becomes 0.25, a
        // weight of 64 for the second pixel. The clamp repeats the edge pixel over the outermost
        // half pixel.
        const double su = std::clamp(u - 0.5, 0.0, size - 1.0);
        int i0 = static_cast<int>(std::floor(su));
        int f = static_cast<int>(std::lround((su - i0) * 256));
        // A fraction such as 0.999 rounds to 256, which is the next pixel at full weight.
        if (f == 256) {
            ++i0;
            f = 0;
        }
        i0 = std::min(i0, size - 1);
        // The distance to the nearer edge is in source units; the scale turns it into device
        // pixels, with its sign dropped for mirrored pictures.
        s = {i0, std::min(i0 + 1, size - 1), f, edgeCoverage(std::min(u, size - u) * std::fabs(scale))};
    }
    return table;
}

constexpr std::int64_t kFixed = std::int64_t(1) << 32;
// Source pixels per target pixel beyond which a turned picture's places are clamped one at a time.
constexpr double kFarStep = 1 << 20;

// Cuts the columns [from, to) of a row to those where value + i * step lies within [low, high], with
// two columns to spare for the rounding.
void narrow(double& from, double& to, std::int64_t value, std::int64_t step, std::int64_t low,
            std::int64_t high) {
    if (step == 0) {
        if (value < low || value > high) to = from;
        return;
    }
    const double a = static_cast<double>(low - value) / static_cast<double>(step);
    const double b = static_cast<double>(high - value) / static_cast<double>(step);
    from = std::max(from, std::floor(std::min(a, b)) - 2);
    to = std::min(to, std::ceil(std::max(a, b)) + 3);
}

// A row of bilinear samples laid out as arrays, for PixelRows::blendSamples.
struct SampleRow {
    explicit SampleRow(int n)
        : at00(size_t(n)),
          at01(size_t(n)),
          at10(size_t(n)),
          at11(size_t(n)),
          fx(size_t(n)),
          fy(size_t(n)),
          coverage(size_t(n)) {}
    void set(size_t i, std::int32_t a00, std::int32_t a01, std::int32_t a10, std::int32_t a11,
             std::uint32_t x, std::uint32_t y, std::uint32_t cover) {
        at00[i] = a00;
        at01[i] = a01;
        at10[i] = a10;
        at11[i] = a11;
        fx[i] = x;
        fy[i] = y;
        coverage[i] = cover;
    }
    PixelRows::Samples view() const {
        return {at00.data(), at01.data(), at10.data(), at11.data(), fx.data(), fy.data(), coverage.data()};
    }
    std::vector<std::int32_t> at00, at01, at10, at11;
    std::vector<std::uint32_t> fx, fy, coverage;
};

void drawTranslated(BitmapData& target, const IntRect& area, const BitmapData& source, int tx, int ty,
                    const PixelTransform& t) {
    const bool copy = t.isIdentity() && source.isOpaque();
    const std::optional<std::uint32_t> uniform = t.uniformFactor();
    std::uint32_t* base = target.pixelsForWriting(area);
    for (int y = area.y; y < area.bottom(); ++y) {
        std::uint32_t* d = base + static_cast<size_t>(y) * target.width() + area.x;
        const std::uint32_t* s = source.row(y - ty) + (area.x - tx);
        if (copy) {
            std::copy(s, s + area.width, d);
        } else if (uniform) {
            PixelRows::blend(d, s, area.width, *uniform);
        } else {
            for (int i = 0; i < area.width; ++i)
                d[i] = pixel::over(d[i], t.apply(s[i]));
        }
    }
}

void drawScaled(BitmapData& target, const IntRect& area, const BitmapData& source, const Matrix& m,
                const PixelTransform& t, bool smoothing) {
    const auto cols = axisTable(area.x, area.width, m.a, m.tx, source.width(), smoothing);
    const bool skipClear = t.keepsTransparent();
    const auto rows = axisTable(area.y, area.height, m.d, m.ty, source.height(), smoothing);
    std::uint32_t* base = target.pixelsForWriting(area);
    const std::optional<std::uint32_t> uniform = t.uniformFactor();
    if (smoothing && uniform) {
        SampleRow columns(area.width);
        for (size_t i = 0; i < cols.size(); ++i)
            columns.set(i, cols[i].i0, cols[i].i1, 0, 0, static_cast<std::uint32_t>(cols[i].f), 0,
                        cols[i].coverage);
        // Source rows mixed across, each kept while the target rows below still sample it: a
        // magnified picture mixes each of its rows once rather than once per target row.
        std::vector<std::uint32_t> across[2] = {std::vector<std::uint32_t>(cols.size()),
                                                std::vector<std::uint32_t>(cols.size())};
        int held[2] = {-1, -1};
        auto slotOf = [&held](int row) { return held[0] == row ? 0 : held[1] == row ? 1 : -1; };
        auto mix = [&](int slot, int row) {
            PixelRows::mixAcross(across[slot].data(), source.row(row), columns.view(), area.width);
            held[slot] = row;
        };
        for (int k = 0; k < area.height; ++k) {
            const AxisSample& ry = rows[static_cast<size_t>(k)];
            if (ry.coverage == 0) continue;
            int top = slotOf(ry.i0);
            if (top < 0) mix(top = slotOf(ry.i1) == 0 ? 1 : 0, ry.i0);
            int bottom = slotOf(ry.i1);
            if (bottom < 0) mix(bottom = 1 - top, ry.i1);
            PixelRows::blendMixedDown(base + static_cast<size_t>(area.y + k) * target.width() + area.x,
                                      across[top].data(), across[bottom].data(), columns.coverage.data(),
                                      area.width, static_cast<std::uint32_t>(ry.f), ry.coverage, *uniform);
        }
        return;
    }
    for (int k = 0; k < area.height; ++k) {
        const AxisSample& ry = rows[static_cast<size_t>(k)];
        if (ry.coverage == 0) continue;
        std::uint32_t* d = base + static_cast<size_t>(area.y + k) * target.width() + area.x;
        const std::uint32_t* r0 = source.row(ry.i0);
        const std::uint32_t* r1 = source.row(ry.i1);
        for (int i = 0; i < area.width; ++i) {
            const AxisSample& cx = cols[static_cast<size_t>(i)];
            const std::uint32_t coverage = std::min(cx.coverage, ry.coverage);
            if (coverage == 0) continue;
            std::uint32_t s = r0[cx.i0];
            if (smoothing) {
                const std::uint32_t p01 = r0[cx.i1], p10 = r1[cx.i0], p11 = r1[cx.i1];
                if ((s | p01 | p10 | p11) == 0 && skipClear) continue;
                s = bilinear(s, p01, p10, p11, cx.f, ry.f);
            } else if (s == 0 && skipClear) {
                continue;
            }
            put(d[i], s, t, coverage);
        }
    }
}

void drawAffine(BitmapData& target, const IntRect& area, const BitmapData& source, const Matrix& m,
                const PixelTransform& t, bool smoothing) {
    const Matrix inv = m.inverted();
    const bool skipClear = t.keepsTransparent();
    const std::int64_t w = static_cast<std::int64_t>(source.width()) << 32;
    const std::int64_t h = static_cast<std::int64_t>(source.height()) << 32;
    const std::int64_t du = toFixed(inv.a), dv = toFixed(inv.b);
    // Device distance per source unit, for the antialiased outline.
    const double gradU = std::hypot(inv.a, inv.c), gradV = std::hypot(inv.b, inv.d);
    const std::int64_t marginU = toFixed(0.5 * gradU), marginV = toFixed(0.5 * gradV);
    auto inside = [&](std::int64_t u, std::int64_t v) {
        return u >= marginU && v >= marginV && u <= w - marginU && v <= h - marginV;
    };
    auto coverageAt = [&](std::int64_t u, std::int64_t v) -> std::uint32_t {
        if (inside(u, v)) return 255;
        const double uu = u / kFixedOne, vv = v / kFixedOne;
        return edgeCoverage(std::min((std::min(uu, source.width() - uu)) / gradU,
                                     (std::min(vv, source.height() - vv)) / gradV));
    };
    // A place beyond these (rounded outward) lies more than three quarters of a target pixel outside.
    const std::int64_t zeroU = marginU + marginU / 2 + 1, zeroV = marginV + marginV / 2 + 1;
    std::uint32_t* base = target.pixelsForWriting(area);
    const std::optional<std::uint32_t> uniform = t.uniformFactor();
    // Where each pixel samples, worked out a row at a time; the mixing runs vectorised.
    std::optional<SampleRow> samples;
    if (smoothing) samples.emplace(area.width);
    for (int y = area.y; y < area.bottom(); ++y) {
        std::uint32_t* d = base + static_cast<size_t>(y) * target.width() + area.x;
        const double cx = area.x + 0.5, cy = y + 0.5;
        const std::int64_t u0 = toFixed(inv.a * cx + inv.c * cy + inv.tx);
        const std::int64_t v0 = toFixed(inv.b * cx + inv.d * cy + inv.ty);
        // Only where the row crosses the picture, with its antialiased outline and a pixel to spare,
        // does anything change.
        double from = 0, to = area.width;
        narrow(from, to, u0, du, -2 * marginU - kFixed, w + 2 * marginU + kFixed);
        narrow(from, to, v0, dv, -2 * marginV - kFixed, h + 2 * marginV + kFixed);
        const int firstColumn = static_cast<int>(std::max(0.0, from));
        const int lastColumn = static_cast<int>(std::min<double>(area.width, to));
        if (!smoothing) {
            std::int64_t u = u0 + firstColumn * du, v = v0 + firstColumn * dv;
            for (int i = firstColumn; i < lastColumn; ++i, u += du, v += dv)
                if (u >= 0 && v >= 0 && u < w && v < h)
                    put(d[i], source.row(static_cast<int>(v >> 32))[u >> 32], t, 255);
            continue;
        }
        // Pixels three quarters of a pixel or more outside the outline have no coverage: the row's ends
        // beyond that are left as they are.
        auto clear = [&](int i) {
            const std::int64_t u = u0 + i * du, v = v0 + i * dv;
            return u < -zeroU || v < -zeroV || u > w + zeroU || v > h + zeroV;
        };
        int first = firstColumn, last = lastColumn;
        while (first < last && clear(first))
            ++first;
        while (last > first && clear(last - 1))
            --last;
        if (last <= first) continue;
        const int n = last - first;
        SampleRow& s = *samples;
        auto place = [&](int k, int count, PixelRows::Walk walk) {
            PixelRows::placeSamples(walk, count, &s.at00[size_t(k)], &s.at01[size_t(k)], &s.at10[size_t(k)],
                                    &s.at11[size_t(k)], &s.fx[size_t(k)], &s.fy[size_t(k)]);
        };
        // A row's places lie within four steps of the picture (narrow), so they stay near enough for
        // placeSamples unless a target pixel spans a million source pixels; then each is first brought
        // near, where it clamps to the same edge pixel.
        if (std::max(gradU, gradV) < kFarStep) {
            place(0, n, {u0 + first * du, v0 + first * dv, du, dv, source.width(), source.height()});
        } else {
            for (int i = first; i < last; ++i)
                place(i - first, 1,
                      {std::clamp(u0 + i * du, -kFixed, w + kFixed),
                       std::clamp(v0 + i * dv, -kFixed, h + kFixed), 0, 0, source.width(), source.height()});
        }
        // The pixels wholly inside the outline lie in one run: the columns near it, less those at its
        // ends that turn out to lie outside.
        double innerFrom = first, innerTo = last;
        narrow(innerFrom, innerTo, u0, du, marginU, w - marginU);
        narrow(innerFrom, innerTo, v0, dv, marginV, h - marginV);
        int a = static_cast<int>(std::clamp<double>(innerFrom, first, last));
        int b = std::max(a, static_cast<int>(std::clamp<double>(innerTo, first, last)));
        auto at = [&](int i) { return inside(u0 + i * du, v0 + i * dv); };
        while (a < b && !at(a))
            ++a;
        while (b > a && !at(b - 1))
            --b;
        for (int i = first; i < last; ++i) {
            if (i == a) i = b;
            if (i < last) s.coverage[static_cast<size_t>(i - first)] = coverageAt(u0 + i * du, v0 + i * dv);
        }
        std::fill(s.coverage.begin() + (a - first), s.coverage.begin() + (b - first), 255u);
        if (uniform) {
            PixelRows::blendSamples(d + first, source.pixels(), s.view(), n, *uniform);
            continue;
        }
        const std::uint32_t* p = source.pixels();
        for (int i = first; i < last; ++i) {
            const auto k = static_cast<size_t>(i - first);
            if (s.coverage[k] == 0) continue;
            const std::uint32_t p00 = p[s.at00[k]], p01 = p[s.at01[k]], p10 = p[s.at10[k]],
                                p11 = p[s.at11[k]];
            if ((p00 | p01 | p10 | p11) == 0 && skipClear) continue;
            put(d[i], bilinear(p00, p01, p10, p11, static_cast<int>(s.fx[k]), static_cast<int>(s.fy[k])), t,
                s.coverage[k]);
        }
    }
}

}  // namespace

void BitmapBlitter::draw(BitmapData& target, const IntRect& clip, const BitmapData& source, const Matrix& m,
                         const PixelTransform& transform, bool smoothing) {
    if (source.isEmpty() || target.isEmpty()) return;
    const double det = m.a * m.d - m.b * m.c;
    // A matrix that flattens the picture to a line or point has no inverse to sample through.
    if (det == 0 || !std::isfinite(det)) return;
    const Rectangle bounds = m.transformBounds({0, 0, double(source.width()), double(source.height())});
    const IntRect area = IntRect::covering(bounds).intersection(clip).intersection(target.rect());
    if (area.isEmpty()) return;

    const bool axisAligned = m.b == 0 && m.c == 0;
    // Only an unscaled move by whole pixels puts target centres on source centres; a fractional
    // move goes to drawScaled to be resampled.
    if (axisAligned && m.a == 1 && m.d == 1 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty)) {
        drawTranslated(target, area, source, static_cast<int>(m.tx), static_cast<int>(m.ty), transform);
    } else if (axisAligned) {
        drawScaled(target, area, source, m, transform, smoothing);
    } else {
        drawAffine(target, area, source, m, transform, smoothing);
    }
}

}  // namespace platform
