#include "platform/render/BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/Pixel.h"

namespace platform {

namespace {

// The largest radius we blur by; amounts beyond it are treated as it.
constexpr double kMaxRadius = 127;

struct Kernel {
    int whole = 0;            // pixels on each side at full weight
    std::uint64_t edge = 0;   // weight of the next pixel on each side, in 1/256
    std::uint64_t scale = 0;  // 2^32 / total weight (256 per full pixel)
    bool active = false;
    int reach() const { return whole + (edge > 0 ? 1 : 0); }
};

Kernel kernelFor(double amount) {
    Kernel k;
    const double radius = std::min(kMaxRadius, amount / 2);
    if (!(radius > 0)) return k;
    k.whole = static_cast<int>(std::floor(radius));
    k.edge = static_cast<std::uint64_t>(std::lround((radius - k.whole) * 256));
    if (k.edge == 256) {
        ++k.whole;
        k.edge = 0;
    }
    const std::uint64_t total = 256 * static_cast<std::uint64_t>(2 * k.whole + 1) + 2 * k.edge;
    k.scale = ((std::uint64_t(1) << 32) + total / 2) / total;
    k.active = k.whole > 0 || k.edge > 0;
    return k;
}

std::uint32_t channel(std::uint32_t p, int c) {
    return (p >> (8 * c)) & 0xFF;
}

// (sum * 256 + edges * edgeWeight) / total, rounded, per channel.
std::uint32_t weighted(const std::uint32_t* sum, const std::uint32_t* edges, const Kernel& k) {
    std::uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        const std::uint64_t v = (std::uint64_t(sum[c]) * 256 + std::uint64_t(edges[c]) * k.edge) * k.scale;
        out |= std::min<std::uint32_t>(255, static_cast<std::uint32_t>((v + (std::uint64_t(1) << 31)) >> 32))
               << (8 * c);
    }
    return out;
}

// One pass along each row, with a running sum per channel.
void horizontal(BitmapData& b, const Kernel& k) {
    const int n = b.width();
    std::vector<std::uint32_t> line(static_cast<size_t>(n));
    std::uint32_t* base = b.pixelsForWriting();
    for (int y = 0; y < b.height(); ++y) {
        std::uint32_t* row = base + static_cast<size_t>(y) * n;
        std::copy(row, row + n, line.begin());
        auto at = [&](int i) { return i < 0 || i >= n ? 0u : line[static_cast<size_t>(i)]; };
        std::uint32_t sum[4] = {0, 0, 0, 0};
        for (int j = -k.whole; j <= k.whole; ++j)
            for (int c = 0; c < 4; ++c)
                sum[c] += channel(at(j), c);
        for (int i = 0; i < n; ++i) {
            std::uint32_t edges[4] = {0, 0, 0, 0};
            if (k.edge) {
                const std::uint32_t l = at(i - k.whole - 1), r = at(i + k.whole + 1);
                for (int c = 0; c < 4; ++c)
                    edges[c] = channel(l, c) + channel(r, c);
            }
            row[i] = weighted(sum, edges, k);
            const std::uint32_t in = at(i + k.whole + 1), out = at(i - k.whole);
            for (int c = 0; c < 4; ++c)
                sum[c] = sum[c] + channel(in, c) - channel(out, c);
        }
    }
}

// One pass down the columns, a row at a time with a running sum per column and channel, so that
// memory is read in order.
void vertical(BitmapData& b, const Kernel& k) {
    const int w = b.width(), h = b.height();
    const std::vector<std::uint32_t> in(b.pixels(), b.pixels() + static_cast<size_t>(w) * h);
    auto row = [&](int y) -> const std::uint32_t* {
        return y < 0 || y >= h ? nullptr : in.data() + static_cast<size_t>(y) * w;
    };
    auto add = [w](std::vector<std::uint32_t>& sums, const std::uint32_t* r, int sign) {
        if (!r) return;
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                sums[static_cast<size_t>(4 * x + c)] += static_cast<std::uint32_t>(sign) * channel(r[x], c);
    };
    std::vector<std::uint32_t> sums(static_cast<size_t>(4) * w, 0), edges(static_cast<size_t>(4) * w, 0);
    for (int j = -k.whole; j <= k.whole; ++j)
        add(sums, row(j), 1);
    std::uint32_t* base = b.pixelsForWriting();
    for (int y = 0; y < h; ++y) {
        if (k.edge) {
            std::fill(edges.begin(), edges.end(), 0);
            add(edges, row(y - k.whole - 1), 1);
            add(edges, row(y + k.whole + 1), 1);
        }
        std::uint32_t* out = base + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x)
            out[x] = weighted(&sums[static_cast<size_t>(4 * x)], &edges[static_cast<size_t>(4 * x)], k);
        add(sums, row(y + k.whole + 1), 1);
        add(sums, row(y - k.whole), -1);
    }
}

}  // namespace

int BoxBlur::reach(double amount, int passes) {
    return kernelFor(amount).reach() * std::clamp(passes, 0, kMaxPasses);
}

void BoxBlur::apply(BitmapData& bitmap, double blurX, double blurY, int passes) {
    passes = std::clamp(passes, 0, kMaxPasses);
    const Kernel kx = kernelFor(blurX), ky = kernelFor(blurY);
    if (bitmap.isEmpty()) return;
    for (int p = 0; p < passes; ++p) {
        if (kx.active) horizontal(bitmap, kx);
        if (ky.active) vertical(bitmap, ky);
    }
}

}  // namespace platform
