#pragma once

#include <cstddef>
#include <cstdint>

// Functions built twice on x86-64, for AVX2 and for the baseline, the one to run chosen when the program
// starts. They compute in whole numbers, so both give the same pixels. The web build vectorises with
// 128-bit SIMD instead.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define MUROVANT_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define MUROVANT_VECTOR_CLONES
#endif

namespace platform {

// The renderer's inner loops over rows of premultiplied pixels (Pixel.h), written so that compilers
// vectorise them, each giving exactly what its pixel-at-a-time form in Pixel.h gives.
class PixelRows {
public:
    // dst = over(dst, scale(src, f)), f 0..255; transparent runs of the source are passed over.
    static void blend(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t f = 255);
    // dst = over(dst, colour) for a premultiplied colour.
    static void blendColour(std::uint32_t* dst, int n, std::uint32_t colour);
    // The colour (premultiplied) times each coverage, over the pixels or in place of them.
    static void paintCoverage(std::uint32_t* dst, const std::uint8_t* coverage, int n, std::uint32_t colour,
                              bool replace);
    // A row of an opaque picture scaled without rotation, bilinear: target pixel i mixes the columns
    // x0[i] and x1[i] by fx[i] / 256 of rows r0 and r1 by fy / 256 (BitmapBlitter's order), is scaled
    // by f (its colour transform) and by min(coverage[i], rowCoverage), and goes over dst.
    static void blendBilinear(std::uint32_t* dst, const std::uint32_t* r0, const std::uint32_t* r1,
                              const std::int32_t* x0, const std::int32_t* x1, const std::uint32_t* fx,
                              const std::uint32_t* coverage, int n, std::uint32_t fy,
                              std::uint32_t rowCoverage, std::uint32_t f);
    // Every pixel times the alpha of the same pixel of coverage.
    static void multiplyAlpha(std::uint32_t* dst, const std::uint32_t* coverage, std::size_t n);
};

}  // namespace platform
