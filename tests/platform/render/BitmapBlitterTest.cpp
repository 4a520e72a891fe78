#include "platform/render/BitmapBlitter.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/render/ColorTransform.h"
#include "tests/support/GoldenImage.h"

using platform::BitmapBlitter;
using platform::BitmapData;
using platform::IntRect;
using platform::Matrix;
using platform::PixelTransform;

namespace {

// A picture with a transparent band, a translucent one and an opaque rest.
BitmapData picture(std::mt19937& random, int w, int h) {
    BitmapData b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = y < h / 4 ? 0 : y < h / 2 ? random() % 256 : 255;
            b.setPixel32(x, y, (a << 24) | (random() & 0xFFFFFF));
        }
    return b;
}

}  // namespace

// A smoothed scale keeps the source rows it mixed across for the target rows below that sample them
// again; drawn one target row at a time it keeps nothing, and must give the same pixels.
TEST(BitmapBlitter, AScaledPictureDrawnWholeMatchesItsRowsDrawnOneByOne) {
    struct Case {
        const char* what;
        Matrix matrix;
        double opacity;
    };
    const Case cases[] = {
        {"magnified as the replay's scene", {1.75, 0, 0, 1.75, 3.3, -2.6}, 1},
        {"magnified three times, faded", {3.2, 0, 0, 2.9, -7.5, 1.25}, 0.8},
        {"reduced", {0.6, 0, 0, 0.55, 10.4, 8.8}, 1},
        {"reduced to less than half", {0.37, 0, 0, 0.41, 2, 3}, 0.5},
        {"turned upside down and magnified", {1.3, 0, 0, -1.4, 4.5, 88.2}, 1},
        {"one source row tall", {1.5, 0, 0, 30, 0.5, 20.5}, 1},
    };
    std::mt19937 random(3);
    const BitmapData start = picture(random, 120, 90);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BitmapData source = picture(random, 61, c.matrix.d == 30 ? 1 : 47);
        platform::ColorTransform fade;
        fade.alphaMultiplier = c.opacity;
        const PixelTransform transform(fade);
        BitmapData whole = start, byRow = start;
        BitmapBlitter::draw(whole, whole.rect(), source, c.matrix, transform, true);
        for (int y = 0; y < byRow.height(); ++y)
            BitmapBlitter::draw(byRow, {0, y, byRow.width(), 1}, source, c.matrix, transform, true);
        EXPECT_EQ(testsupport::maxDifference(whole, byRow), 0);
        EXPECT_GT(testsupport::maxDifference(whole, start), 0);
    }
}
