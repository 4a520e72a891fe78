/*
 * Compares the row functions of PixelRows with the same arithmetic done one pixel at a time
 * through Pixel.h, and requires equal results to the last bit. The fixture supplies a destination
 * and a source row of premultiplied pixels from a fixed seed; a test copies the destination, runs
 * the row function on the copy and computes the expected pixel from the untouched original.
 * Because the intermediate steps round, the expected values must be worked out in the same order
 * of mixing and scaling as the rows use. The last test checks where samples are taken instead of
 * how they are blended.
 */
#include "platform/render/PixelRows.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        // Stretches of 24 pixels take turns: 0 to 23 are transparent, 24 to 47 opaque, 48 to 71 of
        // random alpha, then again from the start.
        const int run = (i / 24) % 3;
        const std::uint32_t a = run == 0 ? 0 : run == 1 ? 255 : random() % 256;
        out[static_cast<size_t>(i)] = pixel::fromArgb((a << 24) | (random() & 0xFFFFFF));
    }
    return out;
}

// The vectorised rows against Pixel.h one pixel at a time, on odd lengths so the tails count too.
struct PixelRowsTest : ::testing::Test {
    // The members are initialised in this order, and both rows draw from the generator and use n,
    // so random and n must stay ahead of them. Moving dst behind src would change the data too.
    std::mt19937 random{20240101};
    // 203 leaves 3 pixels over for lanes of 4 or 8, and 11 for lanes of 16.
    const int n = 203;
    std::vector<std::uint32_t> dst = pixels(random, n), src = pixels(random, n);
};

}  // namespace

TEST_F(PixelRowsTest, BlendingIsSourceOverTheScaledSource) {
    // Covers the full factor, a middle one, the smallest that is not zero, and zero.
    for (std::uint32_t f : {255u, 200u, 1u, 0u}) {
        SCOPED_TRACE(f);
        auto out = dst;
        PixelRows::blend(out.data(), src.data(), n, f);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(out[size_t(i)], pixel::over(dst[size_t(i)], pixel::scale(src[size_t(i)], f))) << i;
    }
    // Index 30 falls in the opaque stretch, 50 and 60 in the one of random alpha, and 0u is a
    // fully transparent colour.
    for (std::uint32_t colour : {src[30], src[50], src[60], 0u}) {
        auto out = dst;
        PixelRows::blendColour(out.data(), n, colour);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(out[size_t(i)], pixel::over(dst[size_t(i)], colour)) << i;
    }
}

TEST_F(PixelRowsTest, CoverageAndAlphaScaleLikeThePixelForms) {
    std::vector<std::uint8_t> coverage(static_cast<size_t>(n));
    // Stretches of 20 do not line up with the 24 of the pixels, so the kinds of coverage meet
    // different kinds of pixels. At 20 to 23, for instance, full coverage falls on a transparent
    // destination.
    for (int i = 0; i < n; ++i)
        coverage[size_t(i)] = static_cast<std::uint8_t>((i / 20) % 3 == 0   ? 0
                                                        : (i / 20) % 3 == 1 ? 255
                                                                            : random() % 256);
    // With replace the shaded colour is stored as it is, so coverage 0 overwrites the destination
    // instead of leaving it alone.
    for (bool replace : {false, true}) {
        auto out = dst;
        PixelRows::paintCoverage(out.data(), coverage.data(), n, src[60], replace);
        for (int i = 0; i < n; ++i) {
            const std::uint32_t shade = pixel::scale(src[60], coverage[size_t(i)]);
            ASSERT_EQ(out[size_t(i)], replace ? shade : pixel::over(dst[size_t(i)], shade)) << i;
        }
    }
    auto out = dst;
    // Of the second row just the alpha counts; it scales the whole premultiplied pixel of the
    // first.
    PixelRows::multiplyAlpha(out.data(), src.data(), size_t(n));
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(out[size_t(i)], pixel::scale(dst[size_t(i)], pixel::alpha(src[size_t(i)]))) << i;
}

TEST_F(PixelRowsTest, SamplesMixAcrossThenDown) {
    // A picture of 16 x 8 whose first rows are transparent, so that some runs have nothing to draw.
    std::vector<std::uint32_t> picture = pixels(random, 128);
    std::fill(picture.begin(), picture.begin() + 48, 0u);
    const size_t count = static_cast<size_t>(n);
    std::vector<std::int32_t> at00(count), at01(count), at10(count), at11(count);
    std::vector<std::uint32_t> fx(count), fy(count), coverage(count);
    for (size_t i = 0; i < count; ++i) {
        // x stops at 14 and y at 6, so the neighbours to the right and below stay inside: the
        // largest index is 6 * 16 + 14 + 17 = 127 of 128. The first 60 samples use rows 0 to 2,
        // which were cleared above.
        const std::int32_t x = static_cast<std::int32_t>(random() % 15);
        const std::int32_t y =
            i < 60 ? static_cast<std::int32_t>(random() % 2) : static_cast<std::int32_t>(random() % 7);
        at00[i] = y * 16 + x;
        at01[i] = at00[i] + 1;
        at10[i] = at00[i] + 16;
        at11[i] = at10[i] + 1;
        // Weights run from 0 to 256 inclusive, 256 being a whole step to the second pixel, so %
        // 257 reaches both ends.
        fx[i] = random() % 257;
        fy[i] = random() % 257;
        // The test for 7 comes first: sample 35 gets 0, sample 10 a random value, sample 11 gets
        // 255.
        coverage[i] = i % 7 == 0 ? 0 : i % 5 == 0 ? random() % 256 : 255;
    }
    const PixelRows::Samples samples{at00.data(), at01.data(), at10.data(),    at11.data(),
                                     fx.data(),   fy.data(),   coverage.data()};
    for (std::uint32_t f : {255u, 77u}) {
        auto out = dst;
        PixelRows::blendSamples(out.data(), picture.data(), samples, n, f);
        for (size_t i = 0; i < count; ++i) {
            const std::uint32_t top = pixel::mix(picture[size_t(at00[i])], picture[size_t(at01[i])], fx[i]);
            const std::uint32_t bottom =
                pixel::mix(picture[size_t(at10[i])], picture[size_t(at11[i])], fx[i]);
            // The factor is applied before the coverage. Each scaling rounds, so swapping them
            // could change the last bit.
            std::uint32_t s = pixel::scale(pixel::mix(top, bottom, fy[i]), f);
            if (coverage[i] < 255) s = pixel::scale(s, coverage[i]);
            ASSERT_EQ(out[i], coverage[i] == 0 ? dst[i] : pixel::over(dst[i], s)) << i;
        }
    }
    // A scaled picture's row: the columns of two rows (the first one transparent), one vertical weight.
    const std::uint32_t* r0 = picture.data() + 16;
    const std::uint32_t* r1 = picture.data() + 96;
    for (size_t i = 0; i < count; ++i) {
        // Reduces the index to a column from 0 to 14, so that its right neighbour is still in the
        // row. The samples struct points at these arrays and therefore sees the new values.
        at00[i] %= 15;
        at01[i] = at00[i] + 1;
    }
    std::vector<std::uint32_t> top(count), bottom(count);
    PixelRows::mixAcross(top.data(), r0, samples, n);
    PixelRows::mixAcross(bottom.data(), r1, samples, n);
    for (size_t i = 0; i < count; ++i) {
        ASSERT_EQ(top[i], pixel::mix(r0[at00[i]], r0[at01[i]], fx[i])) << i;
        ASSERT_EQ(bottom[i], pixel::mix(r1[at00[i]], r1[at01[i]], fx[i])) << i;
    }
    for (std::uint32_t rowCoverage : {255u, 90u}) {
        auto out = dst;
        PixelRows::blendMixedDown(out.data(), top.data(), bottom.data(), coverage.data(), n, 100, rowCoverage,
                                  200);
        for (size_t i = 0; i < count; ++i) {
            // The smaller of the two coverages counts, not their product: 255 with 90 gives 90,
            // and 30 with 90 gives 30.
            const std::uint32_t cover = std::min(coverage[i], rowCoverage);
            std::uint32_t s = pixel::scale(pixel::mix(top[i], bottom[i], 100), 200);
            if (cover < 255) s = pixel::scale(s, cover);
            ASSERT_EQ(out[i], cover == 0 ? dst[i] : pixel::over(dst[i], s)) << i;
        }
    }
}

TEST_F(PixelRowsTest, PlacesFollowTheFixedPointWalkClampedToThePicture) {
    // Walks that start off the picture and cross it (turned either way, steep or shallow), and ones along
    // an edge; each place against clamping the 32.32 place itself.
    const std::int64_t one = std::int64_t(1) << 32;
    // A walk in 32.32 fixed point: the place of the first pixel and the step to the next one.
    struct Case {
        std::int64_t u, v, du, dv;
    };
    const Case cases[] = {{-3 * one - 12345, 5 * one + 999, one / 3 + 17, one / 7 - 5},
                          {40 * one + 1, -2 * one, -(one * 9 / 10), one / 4 + 3},
                          {one / 2, 10 * one - 1, 0, -(one / 50)},
                          {-one, -one, 2 * one + 77, 2 * one - 77},
                          {17 * one, 3 * one + one / 2, -one / 1000, 0}};
    // Width and height differ, so mixing up the two axes shows.
    const int width = 37, height = 11;
    const size_t count = static_cast<size_t>(n);
    std::vector<std::int32_t> at00(count), at01(count), at10(count), at11(count);
    std::vector<std::uint32_t> fx(count), fy(count);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        PixelRows::placeSamples({c.u, c.v, c.du, c.dv, width, height}, n, at00.data(), at01.data(),
                                at10.data(), at11.data(), fx.data(), fy.data());
        for (int i = 0; i < n; ++i) {
            // Pixel centres lie at halves, so half a pixel is taken off first: place 2.5 becomes
            // pixel 2 with weight 0. The place is computed from the start for each i, and clamped
            // before it is split into pixel and fraction.
            const std::int64_t su =
                std::clamp(c.u + i * c.du - one / 2, std::int64_t(0), std::int64_t(width - 1) * one);
            const std::int64_t sv =
                std::clamp(c.v + i * c.dv - one / 2, std::int64_t(0), std::int64_t(height - 1) * one);
            const auto x = static_cast<std::int32_t>(su >> 32), y = static_cast<std::int32_t>(sv >> 32);
            // In the last column or row the neighbour is the pixel itself. At x = 36 of 37, right
            // is 0, which keeps the index in the picture.
            const std::int32_t right = x + 1 < width ? 1 : 0, down = y + 1 < height ? width : 0;
            const auto k = size_t(i);
            ASSERT_EQ(at00[k], y * width + x) << i;
            ASSERT_EQ(at01[k], at00[k] + right) << i;
            ASSERT_EQ(at10[k], at00[k] + down) << i;
            ASSERT_EQ(at11[k], at00[k] + down + right) << i;
            // Keeps the top 8 bits of the fraction, cut off and not rounded: a half gives 128, and
            // the weight never exceeds 255.
            ASSERT_EQ(fx[k], static_cast<std::uint32_t>((su >> 24) & 0xFF)) << i;
            ASSERT_EQ(fy[k], static_cast<std::uint32_t>((sv >> 24) & 0xFF)) << i;
        }
    }
}
