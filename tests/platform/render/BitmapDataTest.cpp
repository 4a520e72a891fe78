#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/BitmapData.h"
#include "platform/render/Pixel.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestRuntime.h"

using platform::BitmapData;
using platform::DrawOptions;
using platform::IntRect;
using platform::Matrix;

namespace {

// 8 x 8 pixels in four coloured quarters with a white border, to see orientation and edges.
BitmapData quarters() {
    BitmapData b(8, 8, 0xFFFFFFFF);
    b.fillRect({1, 1, 3, 3}, 0xFFFF0000);
    b.fillRect({4, 1, 3, 3}, 0xFF00FF00);
    b.fillRect({1, 4, 3, 3}, 0xFF0000FF);
    b.fillRect({4, 4, 3, 3}, 0x80000000);
    return b;
}

}  // namespace

TEST(BitmapData, PixelsAreStoredPremultipliedAndReadBackUnpremultiplied) {
    BitmapData b(4, 3);
    EXPECT_EQ(b.getPixel32(0, 0), 0u);
    b.setPixel32(1, 1, 0x80FF8000);
    EXPECT_EQ(b.row(1)[1], platform::pixel::pack(128, 64, 0, 128));
    EXPECT_EQ(b.getPixel32(1, 1), 0x80FF8000u);
    EXPECT_EQ(b.getPixel(1, 1), 0xFF8000u);
    // Outside the bitmap nothing is read or written.
    b.setPixel32(-1, 0, 0xFFFFFFFF);
    b.setPixel32(4, 0, 0xFFFFFFFF);
    EXPECT_EQ(b.getPixel32(9, 9), 0u);
    // A fully transparent colour keeps no colour.
    b.setPixel32(2, 2, 0x00FFFFFF);
    EXPECT_EQ(b.getPixel32(2, 2), 0u);
}

TEST(BitmapData, EveryChangeGivesANewVersionAndCopiesAreIndependent) {
    BitmapData a(2, 2, 0xFF112233);
    const auto v0 = a.version();
    a.setPixel32(0, 0, 0xFFFFFFFF);
    EXPECT_NE(a.version(), v0);
    BitmapData b = a;
    EXPECT_EQ(b, a);
    EXPECT_NE(b.version(), a.version());
    b.fill(0);
    EXPECT_EQ(a.getPixel32(1, 1), 0xFF112233u);
    EXPECT_EQ(b.getPixel32(1, 1), 0u);
}

TEST(BitmapData, RecentChangesKeepTheAreasTheyTouched) {
    BitmapData b(40, 30);
    const auto v0 = b.version();
    EXPECT_TRUE(b.changedSince(v0).isEmpty());
    b.fillRect({30, 25, 20, 20}, 0xFF0000FF);  // cut to the bitmap
    const auto v1 = b.version();
    b.setPixel32(2, 3, 0xFFFFFFFF);
    EXPECT_EQ(b.changedSince(v1), (IntRect{2, 3, 1, 1}));
    EXPECT_EQ(b.changedSince(v0), (IntRect{2, 3, 38, 27}));
    const BitmapData other(4, 4);
    b.copyPixels(other, other.rect(), 10, 10);
    EXPECT_EQ(b.changedSince(b.version() - 1), (IntRect{10, 10, 4, 4}));
    // Writing without an area, or more changes than are kept, leave only "everything".
    const auto v2 = b.version();
    b.pixelsForWriting();
    EXPECT_EQ(b.changedSince(v2), b.rect());
    const auto v3 = b.version();
    for (int i = 0; i < 20; ++i)
        b.setPixel32(i, 0, 0xFF00FF00);
    EXPECT_EQ(b.changedSince(v3), b.rect());
    EXPECT_EQ(b.changedSince(b.version() - 1), (IntRect{19, 0, 1, 1}));
    // A copy starts without a past.
    const BitmapData copy = b;
    EXPECT_EQ(copy.changedSince(b.version()), copy.rect());
}

TEST(BitmapData, OversizedBitmapsStayEmptyAndSayWhy) {
    testsupport::TestRuntime t;
    BitmapData huge(100000, 100000);
    EXPECT_TRUE(huge.isEmpty());
    EXPECT_TRUE(t.log().contains("larger than the limit"));
    BitmapData negative(-5, 3);
    EXPECT_TRUE(negative.isEmpty());
}

TEST(BitmapData, FillAndCopyRectanglesAreCutToBothBitmaps) {
    BitmapData target(6, 6, 0xFF000000);
    target.fillRect({-2, -2, 4, 4}, 0xFFFF0000);  // only 0..1 x 0..1 lies inside
    EXPECT_EQ(target.getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(2, 2), 0xFF000000u);

    const BitmapData source = quarters();
    target.copyPixels(source, {4, 4, 4, 4}, 4, 4);  // source corner at 4,4 lands at 4,4; 2x2 fit
    EXPECT_EQ(target.getPixel32(4, 4), 0x80000000u);
    EXPECT_EQ(target.getPixel32(5, 5), 0x80000000u);
    target.copyPixels(source, {-3, 0, 5, 1}, 0,
                      5);  // starts left of the source: the cut moves the target too
    EXPECT_EQ(target.getPixel32(3, 5), 0xFFFFFFFFu);
    EXPECT_EQ(target.getPixel32(2, 5), 0xFF000000u);
    // merged over, half-transparent black darkens white by half
    BitmapData white(2, 2, 0xFFFFFFFF);
    white.copyPixels(source, {4, 4, 2, 2}, 0, 0, true);
    EXPECT_EQ(white.getPixel32(0, 0), 0xFF7F7F7Fu);

    // Overlapping copy inside one bitmap reads the pixels as they were.
    BitmapData row(4, 1);
    for (int x = 0; x < 4; ++x)
        row.setPixel32(x, 0, 0xFF000000u | static_cast<std::uint32_t>(x));
    row.copyPixels(row, {0, 0, 3, 1}, 1, 0);
    EXPECT_EQ(row.getPixel32(1, 0) & 0xFF, 0u);
    EXPECT_EQ(row.getPixel32(3, 0) & 0xFF, 2u);
}

TEST(BitmapData, ColorTransformOfARectangle) {
    BitmapData b(2, 1, 0x80FF0000);
    b.colorTransform({0, 0, 1, 1}, platform::ColorTransform::tint(0x00FF00));
    EXPECT_EQ(b.getPixel32(0, 0), 0x8000FF00u);  // the tint sets the colour, the alpha stays
    EXPECT_EQ(b.getPixel32(1, 0), 0x80FF0000u);
    platform::ColorTransform half;
    half.alphaMultiplier = 0.5;
    half.redOffset = -255;
    b.colorTransform(b.rect(), half);
    EXPECT_EQ(b.getPixel32(1, 0), 0x40000000u);
}

TEST(BitmapData, DrawWholePixelMovesCopyExactly) {
    const BitmapData source = quarters();
    BitmapData target(10, 10);
    DrawOptions o;
    o.matrix = Matrix::translation(2, 1);
    target.draw(source, o);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(target.getPixel32(x + 2, y + 1), source.getPixel32(x, y));
    o.smoothing = true;  // bilinear at whole pixels samples pixel centres: the same
    BitmapData smoothed(10, 10);
    smoothed.draw(source, o);
    EXPECT_EQ(smoothed, target);
}

TEST(BitmapData, NearestAndBilinearScaling) {
    BitmapData two(2, 1);
    two.setPixel32(0, 0, 0xFF000000);
    two.setPixel32(1, 0, 0xFFFFFFFF);
    DrawOptions o;
    o.matrix = Matrix::scaling(4, 1);
    BitmapData nearest(8, 1);
    nearest.draw(two, o);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(nearest.getPixel32(x, 0), x < 4 ? 0xFF000000u : 0xFFFFFFFFu) << x;
    o.smoothing = true;
    BitmapData bilinear(8, 1);
    bilinear.draw(two, o);
    // The edge pixels repeat outward; between the source pixels' centres (target x 2 and 6) grey ramps up.
    EXPECT_EQ(bilinear.getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(bilinear.getPixel32(7, 0), 0xFFFFFFFFu);
    int last = -1;
    for (int x = 0; x < 8; ++x) {
        const int grey = static_cast<int>(bilinear.getPixel32(x, 0) & 0xFF);
        EXPECT_GE(grey, last) << x;
        last = grey;
    }
    EXPECT_NEAR(bilinear.getPixel32(3, 0) & 0xFF, 255 * 0.375, 1);  // centre 3.5 lies 1.5 / 4 of the way
}

TEST(BitmapData, RotatedAndScaledDrawsMatchTheirGoldens) {
    const BitmapData source = quarters();
    DrawOptions o;
    o.matrix = Matrix::fromTransform(20, 4, 3, 2.5, 30);
    for (bool smoothing : {false, true}) {
        o.smoothing = smoothing;
        BitmapData target(40, 40, 0xFF404040);
        target.draw(source, o);
        EXPECT_TRUE(testsupport::matchesGolden(target, "platform/render",
                                               smoothing ? "draw_bilinear" : "draw_nearest"));
    }
}

TEST(BitmapData, DrawWithColourTransformAndClip) {
    const BitmapData source(10, 10, 0xFFFFFFFF);
    BitmapData target(10, 10, 0xFF000000);
    DrawOptions o;
    o.colorTransform = platform::ColorTransform::tint(0xFF0000, 0.5);
    o.clip = platform::Rectangle{2, 2, 4, 3};
    target.draw(source, o);
    EXPECT_EQ(target.getPixel32(2, 2), 0xFF800000u);
    EXPECT_EQ(target.getPixel32(5, 4), 0xFF800000u);
    EXPECT_EQ(target.getPixel32(6, 4), 0xFF000000u);
    EXPECT_EQ(target.getPixel32(2, 5), 0xFF000000u);
}
