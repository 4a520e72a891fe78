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
    // Pixels of a picture sampled bilinear (BitmapBlitter's order: across, then down): target pixel i
    // mixes the source pixels at the offsets at00[i] and at01[i] by fx[i] / 256, those at at10[i] and
    // at11[i] the same way, the two by fy[i] / 256; the mix is scaled by f (its colour transform) and by
    // coverage[i], and goes over dst. Runs whose source pixels are all transparent are passed over.
    struct Samples {
        const std::int32_t* at00;
        const std::int32_t* at01;
        const std::int32_t* at10;
        const std::int32_t* at11;
        const std::uint32_t* fx;
        const std::uint32_t* fy;
        const std::uint32_t* coverage;
    };
    static void blendSamples(std::uint32_t* dst, const std::uint32_t* src, const Samples& samples, int n,
                             std::uint32_t f);
    // Where a row of a turned picture samples, for blendSamples: target pixel i lies at the source
    // place (u + i * du, v + i * dv) in 32.32 fixed point, less half a pixel, clamped to the picture;
    // it mixes the pixel there with those to its right and below (the edge pixels repeated). Every
    // place must lie within 2^22 pixels of the picture.
    struct Walk {
        std::int64_t u, v, du, dv;
        int width, height;
    };
    static void placeSamples(const Walk& walk, int n, std::int32_t* at00, std::int32_t* at01,
                             std::int32_t* at10, std::int32_t* at11, std::uint32_t* fx, std::uint32_t* fy);
    // The same for a picture scaled without rotation, whose rows all sample the same columns, in two
    // steps so that a row mixed across serves every target row that samples it: mixAcross gives
    // out[i] = mix(row[at00[i]], row[at01[i]], fx[i]) of one source row; blendMixedDown mixes two such
    // rows by fy / 256, scales the mix by f and by the least of coverage[i] and rowCoverage, and puts
    // it over dst.
    static void mixAcross(std::uint32_t* out, const std::uint32_t* row, const Samples& columns, int n);
    static void blendMixedDown(std::uint32_t* dst, const std::uint32_t* top, const std::uint32_t* bottom,
                               const std::uint32_t* coverage, int n, std::uint32_t fy,
                               std::uint32_t rowCoverage, std::uint32_t f);
    // Every pixel times the alpha of the same pixel of coverage.
    static void multiplyAlpha(std::uint32_t* dst, const std::uint32_t* coverage, std::size_t n);
};

}  // namespace platform
