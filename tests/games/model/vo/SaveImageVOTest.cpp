/*
 * Checks the picture record on two points: the values it holds when made without arguments, and
 * the verdict of isCoolBombing() on painted bitmaps. A table row gives a bitmap size, the
 * rectangles to fill and one colour; the loop paints a fresh bitmap, wraps it in a record and
 * compares the verdict with the row's flag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "games/model/vo/SaveImageVO.h"
#include "platform/render/BitmapData.h"
#include "platform/render/IntRect.h"

using games::SaveImageVO;
using platform::BitmapData;
using platform::IntRect;

namespace {

struct Fixture {
    const char* what;
    int width, height;
    std::vector<IntRect> painted;
    std::uint32_t argb;
    bool cool;
};

}  // namespace

TEST(SaveImageVO, StartsEmptyWithoutAnId) {
    const SaveImageVO vo;
    EXPECT_EQ(vo.image, nullptr);
    EXPECT_EQ(vo.imageMixed, nullptr);
    EXPECT_EQ(vo.username, "");
    EXPECT_EQ(vo.title, "");
    EXPECT_EQ(vo.spotVO, nullptr);
    EXPECT_EQ(vo.id, 0);
    EXPECT_FALSE(vo.isCoolBombing());
}

// Samples lie on even columns of even rows; each counts for four pixels.
TEST(SaveImageVO, ACoolBombingCoversMoreThanTwentyPercentOfItsSamples) {
    // In 10 x 10 the samples are 5 columns by 5 rows. A fill 6 wide on row 0 meets columns 0, 2
    // and 4, so two such rows give 6 of 25. The limit itself is not enough: 5 of 25 stays false.
    // In 40 x 20 there are 200 samples; rows 0 to 3 hold 40 of them, and pixel (0, 4) makes 41.
    const std::vector<Fixture> fixtures = {
        {"blank", 10, 10, {}, 0, false},
        {"6 of 25 samples: 24 %", 10, 10, {{0, 0, 6, 1}, {0, 2, 6, 1}}, 0xFFFF0000, true},
        {"5 of 25 samples: exactly 20 %", 10, 10, {{0, 0, 10, 1}}, 0xFFFF0000, false},
        {"odd columns only count for nothing",
         10,
         10,
         {{1, 0, 1, 10}, {3, 0, 1, 10}, {5, 1, 5, 1}},
         0xFF00FF00,
         false},
        {"two sampled rows of 40 x 20: exactly 20 %", 40, 20, {{0, 0, 40, 4}}, 0xFF0000FF, false},
        {"one sample more: 20.5 %", 40, 20, {{0, 0, 40, 4}, {0, 4, 1, 1}}, 0xFF0000FF, true},
        {"faint paint counts", 10, 10, {{0, 0, 10, 3}}, 0x01FFFFFF, true},
        {"odd sides sample the last column and row: 4 samples of 9 pixels",
         3,
         3,
         {{0, 0, 3, 3}},
         0x80000000,
         true},
    };
    for (const Fixture& f : fixtures) {
        auto image = std::make_shared<BitmapData>(f.width, f.height);
        for (const IntRect& r : f.painted)
            image->fillRect(r, f.argb);
        const SaveImageVO vo(image);
        EXPECT_EQ(vo.isCoolBombing(), f.cool) << f.what;
    }
    // Without pixels there are no samples to take a share of; the answer must still be false.
    EXPECT_FALSE(SaveImageVO(std::make_shared<BitmapData>(0, 0)).isCoolBombing());
}
