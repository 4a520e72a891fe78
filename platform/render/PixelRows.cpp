/*
 * Blends colours, sampled pictures and coverage into rows of target pixels. The loops that can
 * meet empty input take 16 pixels at a time, skip a run that would change nothing, and finish the
 * remainder singly. For a turned picture, placeSamples must first fill the offsets and fractions
 * that blendSamples reads; for an upright one, mixAcross prepares the two rows that blendMixedDown
 * joins. Nothing is kept between calls, so the caller supplies buffers with room for n entries.
 */
#include "platform/render/PixelRows.h"

#include <cstring>

#include "platform/render/Pixel.h"

namespace platform {

namespace {

// Runs of this many pixels are checked at once for having nothing to draw.
constexpr int kRun = 16;

// pixel::over without its branches: a = 255 gives src (dst is scaled by 0), a = 0 keeps dst.
inline std::uint32_t over(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t a = pixel::alpha(src);
    const std::uint32_t mixed = src + pixel::scale(dst, 255 - a);
    // Both results are computed and one is picked, which suits vector code. The pick matters for a
    // word with zero alpha but nonzero colour bits, which would otherwise be added to dst.
    return a == 0 ? dst : mixed;
}

// Whether a run of pixels is all transparent, read two pixels at a time.
inline bool clearRun(const std::uint32_t* p) {
    // Tests all bits, not just alpha. memcpy is used because a row of 32-bit pixels need not be
    // aligned for a 64-bit read.
    std::uint64_t any = 0;
    for (int j = 0; j < kRun; j += 2) {
        std::uint64_t two;
        std::memcpy(&two, p + j, sizeof two);
        any |= two;
    }
    return any == 0;
}

}  // namespace

MUROVANT_VECTOR_CLONES
void PixelRows::blend(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t f) {
    int i = 0;
    for (; i + kRun <= n; i += kRun) {
        if (clearRun(src + i)) continue;
        // f is the same for the whole row, so testing it outside the inner loops keeps them free
        // of branches and spares the scaling at full strength.
        if (f == 255)
            for (int j = 0; j < kRun; ++j)
                dst[i + j] = over(dst[i + j], src[i + j]);
        else
            for (int j = 0; j < kRun; ++j)
                dst[i + j] = over(dst[i + j], pixel::scale(src[i + j], f));
    }
    // The pixels left after the last whole run: with n = 37, two runs cover 32 and this loop takes
    // 5.
    for (; i < n; ++i)
        dst[i] = over(dst[i], f == 255 ? src[i] : pixel::scale(src[i], f));
}

MUROVANT_VECTOR_CLONES
void PixelRows::blendColour(std::uint32_t* dst, int n, std::uint32_t colour) {
    for (int i = 0; i < n; ++i)
        dst[i] = over(dst[i], colour);
}

MUROVANT_VECTOR_CLONES
void PixelRows::paintCoverage(std::uint32_t* dst, const std::uint8_t* coverage, int n, std::uint32_t colour,
                              bool replace) {
    // scale(colour, 255) is the colour and scale(colour, 0) is 0, so every coverage takes one form.
    if (replace) {
        // No run may be skipped here, since a coverage of 0 has to clear the pixel.
        for (int i = 0; i < n; ++i)
            dst[i] = pixel::scale(colour, coverage[i]);
        return;
    }
    int i = 0;
    for (; i + kRun <= n; i += kRun) {
        std::uint32_t any = 0;
        for (int j = 0; j < kRun; ++j)
            any |= coverage[i + j];
        if (any == 0) continue;
        for (int j = 0; j < kRun; ++j)
            dst[i + j] = over(dst[i + j], pixel::scale(colour, coverage[i + j]));
    }
    for (; i < n; ++i)
        dst[i] = over(dst[i], pixel::scale(colour, coverage[i]));
}

MUROVANT_VECTOR_CLONES
void PixelRows::blendSamples(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src,
                             const Samples& samples, int n, std::uint32_t f) {
    // The __restrict copies promise the compiler that these arrays do not overlap dst, so a caller
    // must not pass overlapping buffers.
    const std::int32_t* __restrict at00 = samples.at00;
    const std::int32_t* __restrict at01 = samples.at01;
    const std::int32_t* __restrict at10 = samples.at10;
    const std::int32_t* __restrict at11 = samples.at11;
    const std::uint32_t* __restrict fx = samples.fx;
    const std::uint32_t* __restrict fy = samples.fy;
    const std::uint32_t* __restrict coverage = samples.coverage;
    // Scaling by 255 changes nothing, and a coverage of 0 or a transparent mix makes a transparent
    // pixel, which changes nothing: every pixel takes the same steps.
    auto one = [&](int i, std::uint32_t p00, std::uint32_t p01, std::uint32_t p10, std::uint32_t p11) {
        // Across first, then down. With fx = 64, channel values 100 and 200 mix to (100 * 192 +
        // 200 * 64) >> 8 = 125; if the lower pair gives 25, fy = 128 makes 75.
        const std::uint32_t mixed =
            pixel::mix(pixel::mix(p00, p01, fx[i]), pixel::mix(p10, p11, fx[i]), fy[i]);
        return over(dst[i], pixel::scale(pixel::scale(mixed, f), coverage[i]));
    };
    int i = 0;
    for (; i + kRun <= n; i += kRun) {
        // The four neighbours are gathered into local arrays first, so one test covers the whole
        // run and the mixing needs no further lookups in src.
        std::uint32_t p00[kRun], p01[kRun], p10[kRun], p11[kRun];
        std::uint32_t any = 0;
        for (int j = 0; j < kRun; ++j) {
            p00[j] = src[at00[i + j]];
            p01[j] = src[at01[i + j]];
            p10[j] = src[at10[i + j]];
            p11[j] = src[at11[i + j]];
            any |= p00[j] | p01[j] | p10[j] | p11[j];
        }
        if (any == 0) continue;
        for (int j = 0; j < kRun; ++j)
            dst[i + j] = one(i + j, p00[j], p01[j], p10[j], p11[j]);
    }
    for (; i < n; ++i)
        dst[i] = one(i, src[at00[i]], src[at01[i]], src[at10[i]], src[at11[i]]);
}

MUROVANT_VECTOR_CLONES
void PixelRows::placeSamples(const Walk& walk, int n, std::int32_t* __restrict at00,
                             std::int32_t* __restrict at01, std::int32_t* __restrict at10,
                             std::int32_t* __restrict at11, std::uint32_t* __restrict fx,
                             std::uint32_t* __restrict fy) {
    // Places to 1/256 of a pixel fit 32 bits on such walks; clamping them to the picture's edge pixels
    // gives what clamping the fixed-point places gives, as the edges lie on whole pixels.
    const std::int32_t maxX = (walk.width - 1) << 8, maxY = (walk.height - 1) << 8;
    const std::int32_t width = walk.width;
    // Half a pixel in 32.32 is 1 << 31. Place 3.75 becomes 3.25, which is 832 in 1/256 steps:
    // pixel 3 with fraction 64.
    std::int64_t u = walk.u - (std::int64_t(1) << 31), v = walk.v - (std::int64_t(1) << 31);
    for (int i = 0; i < n; ++i, u += walk.du, v += walk.dv) {
        // Dropping 24 of the 32 fraction bits leaves 8. Places within 2^22 pixels then stay near
        // 2^30, which fits; farther ones would be cut off by the cast before the clamp sees them.
        auto su = static_cast<std::int32_t>(u >> 24), sv = static_cast<std::int32_t>(v >> 24);
        su = su < 0 ? 0 : su > maxX ? maxX : su;
        sv = sv < 0 ? 0 : sv > maxY ? maxY : sv;
        const std::int32_t x0 = su >> 8, y0 = sv >> 8;
        const std::int32_t at = y0 * width + x0;
        // On the last column the step is 0, as it is for the last row below. The fraction there is
        // 0 too, but blendSamples still reads the neighbour, so its offset has to stay inside the
        // picture.
        const std::int32_t right = x0 + 1 < width ? 1 : 0;
        const std::int32_t down = y0 + 1 < walk.height ? width : 0;
        at00[i] = at;
        at01[i] = at + right;
        at10[i] = at + down;
        at11[i] = at + down + right;
        fx[i] = static_cast<std::uint32_t>(su & 0xFF);
        fy[i] = static_cast<std::uint32_t>(sv & 0xFF);
    }
}

MUROVANT_VECTOR_CLONES
void PixelRows::mixAcross(std::uint32_t* __restrict out, const std::uint32_t* __restrict row,
                          const Samples& columns, int n) {
    // Of columns, just at00, at01 and fx are read, and the offsets count from the start of row.
    const std::int32_t* __restrict x0 = columns.at00;
    const std::int32_t* __restrict x1 = columns.at01;
    const std::uint32_t* __restrict fx = columns.fx;
    for (int i = 0; i < n; ++i)
        out[i] = pixel::mix(row[x0[i]], row[x1[i]], fx[i]);
}

MUROVANT_VECTOR_CLONES
void PixelRows::blendMixedDown(std::uint32_t* __restrict dst, const std::uint32_t* __restrict top,
                               const std::uint32_t* __restrict bottom,
                               const std::uint32_t* __restrict coverage, int n, std::uint32_t fy,
                               std::uint32_t rowCoverage, std::uint32_t f) {
    auto one = [&](int i) {
        // The smaller coverage is taken, not the product: 128 across and 128 down give 128 at a
        // corner, not 64.
        const std::uint32_t cover = coverage[i] < rowCoverage ? coverage[i] : rowCoverage;
        return over(dst[i], pixel::scale(pixel::scale(pixel::mix(top[i], bottom[i], fy), f), cover));
    };
    int i = 0;
    for (; i + kRun <= n; i += kRun) {
        // Both source rows must be clear for a skip, as either one can contribute to the mix.
        std::uint32_t any = 0;
        for (int j = 0; j < kRun; ++j)
            any |= top[i + j] | bottom[i + j];
        if (any == 0) continue;
        for (int j = 0; j < kRun; ++j)
            dst[i + j] = one(i + j);
    }
    for (; i < n; ++i)
        dst[i] = one(i);
}

MUROVANT_VECTOR_CLONES
void PixelRows::multiplyAlpha(std::uint32_t* dst, const std::uint32_t* coverage, std::size_t n) {
    // All four channels shrink together, so the pixels stay premultiplied; an alpha of 0 clears
    // the pixel, and the colour of coverage has no effect.
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = pixel::scale(dst[i], pixel::alpha(coverage[i]));
}

}  // namespace platform
