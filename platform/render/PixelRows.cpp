#include "platform/render/PixelRows.h"

#include "platform/render/Pixel.h"

namespace platform {

namespace {

// Runs of this many pixels are checked at once for having nothing to draw.
constexpr int kRun = 16;

// pixel::over without its branches: a = 255 gives src (dst is scaled by 0), a = 0 keeps dst.
inline std::uint32_t over(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t a = pixel::alpha(src);
    const std::uint32_t mixed = src + pixel::scale(dst, 255 - a);
    return a == 0 ? dst : mixed;
}

}  // namespace

MUROVANT_VECTOR_CLONES
void PixelRows::blend(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t f) {
    int i = 0;
    for (; i + kRun <= n; i += kRun) {
        std::uint32_t any = 0;
        for (int j = 0; j < kRun; ++j)
            any |= src[i + j];
        if (any == 0) continue;
        if (f == 255)
            for (int j = 0; j < kRun; ++j)
                dst[i + j] = over(dst[i + j], src[i + j]);
        else
            for (int j = 0; j < kRun; ++j)
                dst[i + j] = over(dst[i + j], pixel::scale(src[i + j], f));
    }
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
void PixelRows::blendBilinear(std::uint32_t* __restrict dst, const std::uint32_t* __restrict r0,
                              const std::uint32_t* __restrict r1, const std::int32_t* __restrict x0,
                              const std::int32_t* __restrict x1, const std::uint32_t* __restrict fx,
                              const std::uint32_t* __restrict coverage, int n, std::uint32_t fy,
                              std::uint32_t rowCoverage, std::uint32_t f) {
    // Scaling by 255 changes nothing, and a coverage of 0 makes a transparent pixel that changes
    // nothing, so every pixel takes the same steps.
    for (int i = 0; i < n; ++i) {
        const std::uint32_t top = pixel::mix(r0[x0[i]], r0[x1[i]], fx[i]);
        const std::uint32_t bottom = pixel::mix(r1[x0[i]], r1[x1[i]], fx[i]);
        const std::uint32_t cover = coverage[i] < rowCoverage ? coverage[i] : rowCoverage;
        dst[i] = over(dst[i], pixel::scale(pixel::scale(pixel::mix(top, bottom, fy), f), cover));
    }
}

MUROVANT_VECTOR_CLONES
void PixelRows::multiplyAlpha(std::uint32_t* dst, const std::uint32_t* coverage, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = pixel::scale(dst[i], pixel::alpha(coverage[i]));
}

}  // namespace platform
