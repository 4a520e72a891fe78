#include "platform/render/BoxBlur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/render/PixelRows.h"

namespace platform {

namespace {

// The largest radius we blur by; amounts beyond it are treated as it.
constexpr double kMaxRadius = 127;
// Bytes of a row of a transposed strip: rows blurred along x at a time, so that the copy stays in the
// cache (64 rows of pixels, 256 rows of coverage).
constexpr int kStripBytes = 256;
// Cells of the widest vector of 16-bit lanes we build for (AVX2).
constexpr size_t kLanes = 16;
// Cells of a side of the tiles a strip is turned in.
constexpr int kTile = 16;

// A box of whole pixels at full weight and, beyond them on each side, one pixel at the fraction's
// weight: out = (sum * 256 + edges * edge) / total. Sums of up to 257 bytes fit 16 bits and the
// division is a multiply by 16-bit reciprocals, rounded half to even so that nothing drifts over
// passes: whole-number arithmetic that vectorises and gives the same on every machine.
struct Kernel {
    int whole = 0;
    int edge = 0;            // 0..255
    std::uint16_t full = 0;  // 65536 * 256 / total
    std::uint16_t part = 0;  // 65536 * edge / total
    bool active = false;
    int reach() const { return whole + (edge > 0 ? 1 : 0); }
};

Kernel kernelFor(double amount) {
    Kernel k;
    const double radius = std::min(kMaxRadius, amount / 2);
    if (!(radius > 0)) return k;
    k.whole = static_cast<int>(std::floor(radius));
    k.edge = static_cast<int>(std::lround((radius - k.whole) * 256));
    if (k.edge == 256) {
        ++k.whole;
        k.edge = 0;
    }
    const double total = 256.0 * (2 * k.whole + 1) + 2.0 * k.edge;
    k.active = k.whole > 0 || k.edge > 0;
    if (!k.active) return k;
    k.full = static_cast<std::uint16_t>(std::min(65535L, std::lround(65536.0 * 256 / total)));
    k.part = static_cast<std::uint16_t>(std::lround(65536.0 * k.edge / total));
    return k;
}

// The high and low halves of a 16-bit product, each a single vector instruction.
constexpr std::uint16_t high(std::uint16_t a, std::uint16_t b) {
    return static_cast<std::uint16_t>((std::uint32_t(a) * b) >> 16);
}
constexpr std::uint16_t low(std::uint16_t a, std::uint16_t b) {
    return static_cast<std::uint16_t>(a * b);
}

// q + r / 65536 rounded half to even, at most 255 by the weights.
constexpr std::uint8_t rounded(std::uint16_t q, std::uint16_t r) {
    const std::uint16_t up = static_cast<std::uint16_t>((r > 0x8000) | ((r == 0x8000) & q));
    return static_cast<std::uint8_t>(std::min<std::uint16_t>(255, static_cast<std::uint16_t>(q + (up & 1))));
}

// The box's average of a sum of whole pixels, and of one with the two pixels beyond it at the
// fraction's weight: sum * full + edges * part, carried across the two 16-bit halves.
constexpr std::uint8_t weighted(std::uint16_t sum, std::uint16_t full) {
    return rounded(high(sum, full), low(sum, full));
}
constexpr std::uint8_t weighted(std::uint16_t sum, std::uint16_t edges, std::uint16_t full,
                                std::uint16_t part) {
    const std::uint16_t r1 = low(sum, full);
    const auto r = static_cast<std::uint16_t>(r1 + low(edges, part));
    const auto q = static_cast<std::uint16_t>(high(sum, full) + high(edges, part) + (r < r1));
    return rounded(q, r);
}

// A box this narrow sums its cells afresh for each one: along x that needs no strips turned, as the
// neighbours lie step bytes apart; down the columns it pays up to one whole pixel beside the middle
// one, as from two on keeping the running sum costs less than summing five rows.
constexpr int kMaxDirectWhole = 2;
bool directAlongRows(const Kernel& k) {
    return k.whole <= kMaxDirectWhole;
}
bool directDownColumns(const Kernel& k) {
    return k.whole <= 1;
}

// The same averages in fewer steps for the narrow boxes whose weights allow it, equal for every
// input (checked below at compile time). Without edges the box divides by an odd number of pixels,
// never a tie: a multiply by the reciprocal rounded up, exact for the small boxes. With edges at half weight
// beside at most one whole pixel the weights are powers of two: twice the sum plus the edges, shifted and
// rounded half to even. Up to this many whole pixels on each side, a box without edges divides so (checked
// below).
constexpr int kMaxDividedWhole = 7;
constexpr std::uint16_t reciprocalOf(int whole) {
    return static_cast<std::uint16_t>(65536 / (2 * whole + 1) + 1);
}
constexpr std::uint8_t divided(std::uint16_t sum, std::uint16_t whole, std::uint16_t reciprocal) {
    return static_cast<std::uint8_t>(high(static_cast<std::uint16_t>(sum + whole), reciprocal));
}
template <int Whole>
constexpr int kHalfEdgeShift = Whole == 0 ? 2 : 3;
constexpr std::uint16_t kHalfEdge = 128;
template <int Whole>
constexpr std::uint8_t halfEdged(std::uint16_t sum, std::uint16_t edges) {
    constexpr int shift = kHalfEdgeShift<Whole>;
    const auto twice = static_cast<std::uint16_t>(2 * sum + edges);
    return static_cast<std::uint8_t>((twice + (1 << (shift - 1)) - 1 + ((twice >> shift) & 1)) >> shift);
}

// The box of amount 1, weights 1/4 1/2 1/4, in byte lanes: halving twice with the bits that the
// halvings drop, so that the rounding stays half to even (BoxBlurTest holds it against the weights
// for every value; a check here would take more steps than clang allows a constant expression).
constexpr std::uint8_t ceilMean(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a + b + 1) >> 1);
}
constexpr std::uint8_t quarterMix(std::uint8_t middle, std::uint8_t before, std::uint8_t after) {
    const auto odd = static_cast<std::uint8_t>((before ^ after) & 1);
    const auto beside = static_cast<std::uint8_t>(ceilMean(before, after) - odd);
    const auto lost = static_cast<std::uint8_t>((middle ^ beside) & 1);
    const auto q = static_cast<std::uint8_t>(ceilMean(middle, beside) - lost);
    return static_cast<std::uint8_t>(q + (lost & (odd | q)));
}
constexpr bool dividesLikeTheWeights(int whole) {
    const int total = 256 * (2 * whole + 1);
    const auto full = static_cast<std::uint16_t>((65536 * 256 * 2 + total) / (2 * total));
    for (int sum = 0; sum <= 255 * (2 * whole + 1); ++sum)
        if (divided(static_cast<std::uint16_t>(sum), static_cast<std::uint16_t>(whole),
                    reciprocalOf(whole)) != weighted(static_cast<std::uint16_t>(sum), full))
            return false;
    return true;
}
template <int Whole>
constexpr bool halfEdgesLikeTheWeights() {
    const int total = 256 * (2 * Whole + 1) + 2 * kHalfEdge;
    const auto full = static_cast<std::uint16_t>(65536 * 256 / total);
    const auto part = static_cast<std::uint16_t>(65536 * kHalfEdge / total);
    // Weights this exact make the average a function of twice the sum plus the edges alone: each value
    // of that is checked once.
    if (65536 * 256 % total != 0 || 65536 * kHalfEdge % total != 0 || full != 2 * part) return false;
    const int most = 255 * (2 * Whole + 1);
    for (int twice = 0; twice <= 2 * most + 510; ++twice) {
        const int sum = std::min(most, twice / 2), edges = twice - 2 * sum;
        if (halfEdged<Whole>(static_cast<std::uint16_t>(sum), static_cast<std::uint16_t>(edges)) !=
            weighted(static_cast<std::uint16_t>(sum), static_cast<std::uint16_t>(edges), full, part))
            return false;
    }
    return true;
}
static_assert(kMaxDividedWhole == 7);
static_assert(dividesLikeTheWeights(1) && dividesLikeTheWeights(2) && dividesLikeTheWeights(3));
static_assert(dividesLikeTheWeights(4) && dividesLikeTheWeights(5) && dividesLikeTheWeights(6));
static_assert(dividesLikeTheWeights(7));
static_assert(halfEdgesLikeTheWeights<0>() && halfEdgesLikeTheWeights<1>());

// How a pass of a narrow box averages its sums.
enum class Average { Weighted, Divided, HalfEdged };

// Blurs n cells of a pass from in to out, the neighbours of a cell step bytes apart; in holds the
// reach of the box beyond both ends.
// Always inlined into the clones of the boxSums below, which vectorise it for each instruction set.
template <int Whole, Average How>
[[gnu::always_inline]] inline void boxSums(const std::uint8_t* __restrict in, std::uint8_t* __restrict out,
                                           size_t n, std::ptrdiff_t step, std::uint16_t full,
                                           std::uint16_t part) {
    for (size_t i = 0; i < n; ++i) {
        const std::uint8_t* at = in + i;
        auto sum = static_cast<std::uint16_t>(at[0]);
        for (int j = 1; j <= Whole; ++j)
            sum = static_cast<std::uint16_t>(sum + at[-j * step] + at[j * step]);
        if constexpr (How == Average::HalfEdged && Whole == 0) {
            out[i] = quarterMix(at[0], at[-step], at[step]);
        } else if constexpr (How == Average::Divided) {
            out[i] = divided(sum, Whole, reciprocalOf(Whole));
        } else {
            const auto edges = static_cast<std::uint16_t>(at[-(Whole + 1) * step] + at[(Whole + 1) * step]);
            if constexpr (How == Average::HalfEdged)
                out[i] = halfEdged<Whole>(sum, edges);
            else
                out[i] = weighted(sum, edges, full, part);
        }
    }
}

MUROVANT_VECTOR_CLONES
void boxSums(const std::uint8_t* in, std::uint8_t* out, size_t n, size_t step, const Kernel& k) {
    static_assert(kMaxDirectWhole == 2);
    const auto apart = static_cast<std::ptrdiff_t>(step);
    const bool half = k.edge == kHalfEdge;
    // An active box of no whole pixel beside the middle one has edges.
    switch (k.whole * 2 + (k.edge ? 1 : 0)) {
        case 1:
            if (half) return boxSums<0, Average::HalfEdged>(in, out, n, apart, k.full, k.part);
            return boxSums<0, Average::Weighted>(in, out, n, apart, k.full, k.part);
        case 2:
            return boxSums<1, Average::Divided>(in, out, n, apart, k.full, k.part);
        case 3:
            if (half) return boxSums<1, Average::HalfEdged>(in, out, n, apart, k.full, k.part);
            return boxSums<1, Average::Weighted>(in, out, n, apart, k.full, k.part);
        case 4:
            return boxSums<2, Average::Divided>(in, out, n, apart, k.full, k.part);
        default:
            return boxSums<2, Average::Weighted>(in, out, n, apart, k.full, k.part);
    }
}

bool zero(const std::uint8_t* p, size_t n) {
    return std::all_of(p, p + n, [](std::uint8_t b) { return b == 0; });
}

// Buffers kept from pass to pass, as fresh large allocations cost page faults every time.
struct Scratch {
    std::vector<std::uint8_t> rows;
    std::vector<std::uint16_t> sums;
    std::vector<std::uint8_t> strip;
    std::vector<std::uint8_t> line;
    // A narrow box's bands: the one being blurred and the next as read, and what the passes between
    // the first and the last make.
    std::array<std::vector<std::uint8_t>, 4> bands;
};

// Bytes of the rows a narrow box blurs down at a time through all its passes.
constexpr size_t kBandBytes = 64 * 1024;

// Blurs down the columns a narrow box's passes together, a band of rows at a time, so that the picture
// is read and written once: each band is read with the rows the passes reach beyond it, and the next
// band is read before this one is written over what it reads. first and last are the rows the blur
// changes; rows beyond the picture are transparent in every pass.
void blurColumnsDirect(std::uint8_t* data, int count, size_t width, const Kernel& k, int passes, int first,
                       int last, Scratch& scratch) {
    const int reach = k.reach(), halo = passes * reach;
    const int band = std::max(1, static_cast<int>(kBandBytes / width));
    for (auto& b : scratch.bands)
        b.resize(static_cast<size_t>(band + 2 * halo) * width);
    std::uint8_t *in = scratch.bands[0].data(), *next = scratch.bands[1].data();
    // Rows [y0 - halo, y1 + halo) of the picture into a band's buffer, whose first row is y0 - halo.
    auto read = [&](std::uint8_t* to, int y0, int y1) {
        const int lo = std::max(0, y0 - halo), hi = std::min(count, y1 + halo);
        std::memset(to, 0, static_cast<size_t>(lo - (y0 - halo)) * width);
        std::memcpy(to + static_cast<size_t>(lo - (y0 - halo)) * width,
                    data + static_cast<size_t>(lo) * width, static_cast<size_t>(hi - lo) * width);
        std::memset(to + static_cast<size_t>(hi - (y0 - halo)) * width, 0,
                    static_cast<size_t>(y1 + halo - hi) * width);
    };
    read(in, first, std::min(last + 1, first + band));
    for (int y0 = first; y0 <= last; y0 += band) {
        const int y1 = std::min(last + 1, y0 + band);
        auto row = [&](std::uint8_t* b, int y) { return b + static_cast<size_t>(y - (y0 - halo)) * width; };
        std::uint8_t* from = in;
        for (int p = 0; p < passes; ++p) {
            const int grow = (passes - 1 - p) * reach;
            const int lo = std::max(0, y0 - grow), hi = std::min(count, y1 + grow);
            if (p == passes - 1) {
                if (y1 <= last) read(next, y1, std::min(last + 1, y1 + band));
                boxSums(row(from, lo), data + static_cast<size_t>(lo) * width,
                        static_cast<size_t>(hi - lo) * width, width, k);
                break;
            }
            std::uint8_t* to = scratch.bands[2 + p % 2].data();
            boxSums(row(from, lo), row(to, lo), static_cast<size_t>(hi - lo) * width, width, k);
            std::memset(row(to, y0 - grow), 0, static_cast<size_t>(lo - (y0 - grow)) * width);
            std::memset(row(to, hi), 0, static_cast<size_t>(y1 + grow - hi) * width);
            from = to;
        }
        std::swap(in, next);
    }
}

// Blurs a matrix of bytes down its columns, passes times: rows of width bytes each, one after the
// other. Each pass keeps a running sum per column and works a row at a time, so the loops run over plain
// arrays (a narrow box takes its passes together, see blurColumnsDirect); rows beyond the first and last
// that hold anything stay as they are until the blur reaches them.
MUROVANT_VECTOR_CLONES
void blurColumns(std::uint8_t* data, int count, size_t width, const Kernel& k, int passes, Scratch& scratch) {
    const int reach = k.reach();
    int top = 0, bottom = count - 1;
    while (top < count && zero(data + static_cast<size_t>(top) * width, width))
        ++top;
    if (top == count) return;
    while (zero(data + static_cast<size_t>(bottom) * width, width))
        --bottom;
    if (directDownColumns(k)) {
        const int halo = passes * reach;
        blurColumnsDirect(data, count, width, k, passes, std::max(0, top - halo),
                          std::min(count - 1, bottom + halo), scratch);
        return;
    }
    // The loops run over whole vectors, so no cells are left over for a loop of single ones: what lies
    // beyond the width is read from the next row or the slack after the last, and never kept.
    const size_t lanes = (width + kLanes - 1) / kLanes * kLanes;
    for (int p = 0; p < passes; ++p) {
        const int from = std::max(0, top - reach), to = std::min(count - 1, bottom + reach);
        // The rows the window reads, with transparent padding above and below.
        const int pad = reach + 1;
        std::vector<std::uint8_t>& in = scratch.rows;
        in.resize(static_cast<size_t>(to - from + 1 + 2 * pad) * width + lanes);
        const size_t above = static_cast<size_t>(top - from + pad) * width;
        const size_t held = static_cast<size_t>(bottom - top + 1) * width;
        std::memset(in.data(), 0, above);
        std::memcpy(in.data() + above, data + static_cast<size_t>(top) * width, held);
        std::memset(in.data() + above + held, 0, in.size() - above - held);
        auto row = [&](int y) { return in.data() + static_cast<size_t>(y - from + pad) * width; };
        scratch.sums.assign(lanes, 0);
        std::uint16_t* s = scratch.sums.data();
        for (int j = from - k.whole; j <= from + k.whole; ++j) {
            const std::uint8_t* r = row(j);
            for (size_t i = 0; i < lanes; ++i)
                s[i] = static_cast<std::uint16_t>(s[i] + r[i]);
        }
        scratch.line.resize(lanes);
        for (int y = from; y <= to; ++y) {
            std::uint8_t* target = data + static_cast<size_t>(y) * width;
            // Lanes past the width spill into the rows below, which are written after; past the last
            // row they would stay, so that one goes through the line.
            const bool spills = static_cast<size_t>(to - y) * width < lanes - width;
            std::uint8_t* out = spills ? scratch.line.data() : target;
            const std::uint8_t* enter = row(y + k.whole + 1);
            const std::uint8_t* leave = row(y - k.whole);
            if (k.edge) {
                const std::uint8_t* above = row(y - k.whole - 1);
                for (size_t i = 0; i < lanes; ++i)
                    out[i] = weighted(s[i], static_cast<std::uint16_t>(above[i] + enter[i]), k.full, k.part);
            } else if (k.whole <= kMaxDividedWhole) {
                const auto whole = static_cast<std::uint16_t>(k.whole), reciprocal = reciprocalOf(k.whole);
                for (size_t i = 0; i < lanes; ++i)
                    out[i] = divided(s[i], whole, reciprocal);
            } else {
                for (size_t i = 0; i < lanes; ++i)
                    out[i] = weighted(s[i], k.full);
            }
            if (out != target) std::memcpy(target, out, width);
            for (size_t i = 0; i < lanes; ++i)
                s[i] = static_cast<std::uint16_t>(s[i] + enter[i] - leave[i]);
        }
        top = from;
        bottom = to;
    }
}

// Blurs along x a narrow box's passes a row at a time, which stays in the cache over them: rows of
// width bytes, the neighbours of a cell step bytes apart.
MUROVANT_VECTOR_CLONES
void blurRowsDirect(std::uint8_t* data, int count, size_t width, size_t step, const Kernel& k, int passes,
                    Scratch& scratch) {
    const size_t pad = static_cast<size_t>(k.reach()) * step;
    scratch.rows.assign(width + 2 * pad, 0);
    std::uint8_t* in = scratch.rows.data() + pad;
    for (int y = 0; y < count; ++y) {
        std::uint8_t* row = data + static_cast<size_t>(y) * width;
        if (zero(row, width)) continue;
        for (int p = 0; p < passes; ++p) {
            std::memcpy(in, row, width);
            boxSums(in, row, width, step, k);
        }
    }
}

// Turns a tile of 16 x 16 bytes in vector lanes: four rounds of interleaving each row with the one
// eight below it.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
void turnTile(const std::uint8_t* from, size_t fromStep, std::uint8_t* to, size_t toStep) {
    std::array<Bytes16, kTile> m;
    for (int i = 0; i < kTile; ++i)
        std::memcpy(&m[i], from + static_cast<size_t>(i) * fromStep, kTile);
    for (int round = 0; round < 4; ++round) {
        std::array<Bytes16, kTile> n;
        for (int i = 0; i < kTile / 2; ++i) {
            n[2 * i] = __builtin_shufflevector(m[i], m[i + 8], 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6,
                                               22, 7, 23);
            n[2 * i + 1] = __builtin_shufflevector(m[i], m[i + 8], 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13,
                                                   29, 14, 30, 15, 31);
        }
        m = n;
    }
    for (int i = 0; i < kTile; ++i)
        std::memcpy(to + static_cast<size_t>(i) * toStep, &m[i], kTile);
}

// Turns rows x cols cells, rows fromStep cells apart, into cols x rows, rows toStep apart, in bands
// that stay in the cache; whole tiles of bytes turn in vector lanes.
template <class T>
void turn(const T* from, size_t fromStep, T* to, size_t toStep, int rows, int cols) {
    auto cell = [&](int y, int x) {
        to[static_cast<size_t>(x) * toStep + y] = from[static_cast<size_t>(y) * fromStep + x];
    };
    // Whole tiles of bytes from y0, x0 in vector lanes; false where the tile is cut.
    auto tile = [&](int y0, int x0) {
        if constexpr (sizeof(T) == 1) {
            if (y0 + kTile > rows || x0 + kTile > cols) return false;
            turnTile(from + static_cast<size_t>(y0) * fromStep + x0, fromStep,
                     to + static_cast<size_t>(x0) * toStep + y0, toStep);
            return true;
        }
        return false;
    };
    // Along the long side kTile cells at a time, across the whole short side.
    const bool alongCols = cols >= rows;
    const int longSide = alongCols ? cols : rows, shortSide = alongCols ? rows : cols;
    for (int l0 = 0; l0 < longSide; l0 += kTile) {
        const int l1 = std::min(longSide, l0 + kTile);
        int c = 0;
        while (c + kTile <= shortSide && (alongCols ? tile(c, l0) : tile(l0, c)))
            c += kTile;
        for (; c < shortSide; ++c)
            for (int l = l0; l < l1; ++l)
                alongCols ? cell(c, l) : cell(l, c);
    }
}

// Blurs along x a strip of rows at a time: the strip is turned so its rows become columns, blurred
// down them, and turned back; a narrow box blurs the rows as they lie. T is a pixel (four channels)
// or a coverage value (one).
template <class T>
void blurRows(T* cells, int w, int h, const Kernel& k, int passes, Scratch& scratch) {
    if (directAlongRows(k)) {
        blurRowsDirect(reinterpret_cast<std::uint8_t*>(cells), h, static_cast<size_t>(w) * sizeof(T),
                       sizeof(T), k, passes, scratch);
        return;
    }
    constexpr int stripRows = kStripBytes / static_cast<int>(sizeof(T));
    for (int y0 = 0; y0 < h; y0 += stripRows) {
        const int n = std::min(stripRows, h - y0);
        T* first = cells + static_cast<size_t>(y0) * w;
        if (std::all_of(first, first + static_cast<size_t>(n) * w, [](T p) { return p == 0; })) continue;
        scratch.strip.resize(static_cast<size_t>(w) * n * sizeof(T));
        T* strip = reinterpret_cast<T*>(scratch.strip.data());
        turn(first, static_cast<size_t>(w), strip, static_cast<size_t>(n), n, w);
        blurColumns(reinterpret_cast<std::uint8_t*>(strip), w, static_cast<size_t>(n) * sizeof(T), k, passes,
                    scratch);
        turn(strip, static_cast<size_t>(n), first, static_cast<size_t>(w), w, n);
    }
}

// Box passes along x and along y may be taken in either order: all those along x come first.
template <class T>
void blur(T* cells, int w, int h, double blurX, double blurY, int passes) {
    passes = std::clamp(passes, 0, BoxBlur::kMaxPasses);
    const Kernel kx = kernelFor(blurX), ky = kernelFor(blurY);
    if (w <= 0 || h <= 0 || passes == 0) return;
    Scratch scratch;
    if (kx.active) blurRows(cells, w, h, kx, passes, scratch);
    if (ky.active)
        blurColumns(reinterpret_cast<std::uint8_t*>(cells), h, static_cast<size_t>(w) * sizeof(T), ky, passes,
                    scratch);
}

}  // namespace

int BoxBlur::reach(double amount, int passes) {
    return kernelFor(amount).reach() * std::clamp(passes, 0, kMaxPasses);
}

void BoxBlur::apply(BitmapData& bitmap, double blurX, double blurY, int passes) {
    if (bitmap.isEmpty() || !(kernelFor(blurX).active || kernelFor(blurY).active) || passes <= 0) return;
    blur(bitmap.pixelsForWriting(), bitmap.width(), bitmap.height(), blurX, blurY, passes);
}

void BoxBlur::apply(CoverageMask& mask, double blurX, double blurY, int passes) {
    const IntRect& area = mask.area();
    if (area.isEmpty()) return;
    blur(mask.row(area.y), area.width, area.height, blurX, blurY, passes);
}

}  // namespace platform
