#include "platform/render/PixelRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/Pixel.h"

namespace pixel = platform::pixel;
using platform::PixelRows;

namespace {

// Premultiplied pixels with runs of transparent and of opaque ones among the rest, as pictures have.
std::vector<std::uint32_t> pixels(std::mt19937& random, int n) {
    std::vector<std::uint32_t> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int run = (i / 24) % 3;
        const std::uint32_t a = run == 0 ? 0 : run == 1 ? 255 : random() % 256;
        out[static_cast<size_t>(i)] = pixel::fromArgb((a << 24) | (random() & 0xFFFFFF));
    }
    return out;
}

// The vectorised rows against Pixel.h one pixel at a time, on odd lengths so the tails count too.
struct PixelRowsTest : ::testing::Test {
    std::mt19937 random{20240101};
    const int n = 203;
    std::vector<std::uint32_t> dst = pixels(random, n), src = pixels(random, n);
};

}  // namespace

TEST_F(PixelRowsTest, BlendingIsSourceOverTheScaledSource) {
    for (std::uint32_t f : {255u, 200u, 1u, 0u}) {
        SCOPED_TRACE(f);
        auto out = dst;
        PixelRows::blend(out.data(), src.data(), n, f);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(out[size_t(i)], pixel::over(dst[size_t(i)], pixel::scale(src[size_t(i)], f))) << i;
    }
    for (std::uint32_t colour : {src[30], src[50], src[60], 0u}) {
        auto out = dst;
        PixelRows::blendColour(out.data(), n, colour);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(out[size_t(i)], pixel::over(dst[size_t(i)], colour)) << i;
    }
}

TEST_F(PixelRowsTest, CoverageAndAlphaScaleLikeThePixelForms) {
    std::vector<std::uint8_t> coverage(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        coverage[size_t(i)] = static_cast<std::uint8_t>((i / 20) % 3 == 0   ? 0
                                                        : (i / 20) % 3 == 1 ? 255
                                                                            : random() % 256);
    for (bool replace : {false, true}) {
        auto out = dst;
        PixelRows::paintCoverage(out.data(), coverage.data(), n, src[60], replace);
        for (int i = 0; i < n; ++i) {
            const std::uint32_t shade = pixel::scale(src[60], coverage[size_t(i)]);
            ASSERT_EQ(out[size_t(i)], replace ? shade : pixel::over(dst[size_t(i)], shade)) << i;
        }
    }
    auto out = dst;
    PixelRows::multiplyAlpha(out.data(), src.data(), size_t(n));
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(out[size_t(i)], pixel::scale(dst[size_t(i)], pixel::alpha(src[size_t(i)]))) << i;
}

TEST_F(PixelRowsTest, BilinearRowsMixAcrossThenDown) {
    std::vector<std::uint32_t> r0 = pixels(random, 64), r1 = pixels(random, 64);
    std::vector<std::int32_t> x0(static_cast<size_t>(n)), x1(static_cast<size_t>(n));
    std::vector<std::uint32_t> fx(static_cast<size_t>(n)), coverage(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        x0[size_t(i)] = static_cast<std::int32_t>(random() % 63);
        x1[size_t(i)] = x0[size_t(i)] + 1;
        fx[size_t(i)] = random() % 257;
        coverage[size_t(i)] = i % 7 == 0 ? 0 : i % 5 == 0 ? random() % 256 : 255;
    }
    for (std::uint32_t fy : {0u, 100u, 256u})
        for (std::uint32_t f : {255u, 77u}) {
            auto out = dst;
            PixelRows::blendBilinear(out.data(), r0.data(), r1.data(), x0.data(), x1.data(), fx.data(),
                                     coverage.data(), n, fy, 200, f);
            for (int i = 0; i < n; ++i) {
                const size_t k = size_t(i);
                const std::uint32_t top = pixel::mix(r0[size_t(x0[k])], r0[size_t(x1[k])], fx[k]);
                const std::uint32_t bottom = pixel::mix(r1[size_t(x0[k])], r1[size_t(x1[k])], fx[k]);
                std::uint32_t s = pixel::scale(pixel::mix(top, bottom, fy), f);
                const std::uint32_t cover = std::min<std::uint32_t>(coverage[k], 200);
                if (cover < 255) s = pixel::scale(s, cover);
                ASSERT_EQ(out[k], cover == 0 ? dst[k] : pixel::over(dst[k], s)) << i;
            }
        }
}
