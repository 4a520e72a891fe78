#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/BlurFilter.h"
#include "platform/render/BoxBlur.h"
#include "platform/render/Pixel.h"
#include "tests/support/GoldenImage.h"

using platform::BitmapData;
using platform::BoxBlur;
using platform::CoverageMask;
using platform::IntRect;

namespace {

std::uint32_t alphaAt(const BitmapData& b, int x, int y) {
    return platform::pixel::alpha(b.row(y)[x]);
}

long long alphaSum(const BitmapData& b) {
    long long sum = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            sum += alphaAt(b, x, y);
    return sum;
}

}  // namespace

TEST(BoxBlur, OnePassSpreadsEvenlyOverTheBoxAndFractionsWeighTheOuterPixels) {
    BitmapData line(11, 1);
    line.setPixel32(5, 0, 0xFFFFFFFF);
    BitmapData whole = line;
    BoxBlur::apply(whole, 4, 0, 1);  // a box 5 wide: 2 on each side
    for (int x = 0; x < 11; ++x)
        EXPECT_EQ(alphaAt(whole, x, 0), (x >= 3 && x <= 7) ? 51u : 0u) << x;

    BitmapData fraction = line;
    BoxBlur::apply(fraction, 3, 0, 1);  // 1.5 on each side: weights 0.5 1 1 1 0.5 over 4
    EXPECT_EQ(alphaAt(fraction, 5, 0), 64u);
    EXPECT_EQ(alphaAt(fraction, 4, 0), 64u);
    EXPECT_EQ(alphaAt(fraction, 3, 0), 32u);
    EXPECT_EQ(alphaAt(fraction, 2, 0), 0u);

    // A box of no whole pixel beside the middle one: weights 0.5 1 0.5 over 2, along x and down.
    BitmapData narrow = line;
    BoxBlur::apply(narrow, 1, 0, 1);
    BitmapData column(1, 11);
    column.setPixel32(0, 5, 0xFFFFFFFF);
    BoxBlur::apply(column, 0, 1, 1);
    for (int i = 3; i <= 7; ++i) {
        const std::uint32_t expected = i == 5 ? 128u : (i == 4 || i == 6 ? 64u : 0u);
        EXPECT_EQ(alphaAt(narrow, i, 0), expected) << i;
        EXPECT_EQ(alphaAt(column, 0, i), expected) << i;
    }
    EXPECT_EQ(BoxBlur::reach(3, 1), 2);
    EXPECT_EQ(BoxBlur::reach(4, 3), 6);
    EXPECT_EQ(BoxBlur::reach(0, 3), 0);
}

// The box of amount 1 averages in bytes without widening; its result must stay the weights' 1/4 1/2
// 1/4 rounded half to even. It takes the neighbours through their sum and its parity, so each middle
// value meets every sum of neighbours, split evenly and as unevenly as bytes allow.
TEST(BoxBlur, TheBoxOfAmountOneRoundsItsWeightsHalfToEvenForEveryValue) {
    constexpr int kSums = 511, kSplits = 2;
    CoverageMask mask({0, 0, 3 * kSums * kSplits, 256});
    auto before = [](int sum, int split) { return split == 0 ? sum / 2 : std::min(255, sum); };
    for (int middle = 0; middle < 256; ++middle)
        for (int sum = 0; sum < kSums; ++sum)
            for (int split = 0; split < kSplits; ++split) {
                std::uint8_t* at = mask.row(middle) + 3 * (sum * kSplits + split);
                at[0] = static_cast<std::uint8_t>(before(sum, split));
                at[1] = static_cast<std::uint8_t>(middle);
                at[2] = static_cast<std::uint8_t>(sum - before(sum, split));
            }
    BoxBlur::apply(mask, 1, 0, 1);
    for (int middle = 0; middle < 256; ++middle)
        for (int sum = 0; sum < kSums; ++sum) {
            const int total = 2 * middle + sum, q = total / 4, rest = total % 4;
            const int expected = q + ((rest > 2 || (rest == 2 && q % 2 == 1)) ? 1 : 0);
            for (int split = 0; split < kSplits; ++split)
                ASSERT_EQ(mask.row(middle)[3 * (sum * kSplits + split) + 1], expected)
                    << middle << " beside " << before(sum, split) << " and " << sum - before(sum, split);
        }
}

TEST(BoxBlur, KeepsWhatItSpreadsAndStaysPremultiplied) {
    BitmapData b(40, 40);
    // The rectangle keeps at least 12 pixels from each edge, more than the 9 the blur spreads
    // sideways (3 a pass), so no alpha falls off the bitmap and the sum may differ only by
    // rounding.
    b.fillRect({12, 14, 16, 10}, 0xC0FF8000);
    const long long before = alphaSum(b);
    BoxBlur::apply(b, 6, 3, 3);
    EXPECT_NEAR(static_cast<double>(alphaSum(b)), static_cast<double>(before), before * 0.01);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const std::uint32_t p = b.row(y)[x];
            ASSERT_LE(platform::pixel::red(p), platform::pixel::alpha(p));
            ASSERT_LE(platform::pixel::green(p), platform::pixel::alpha(p));
        }
    // Nothing reaches beyond three passes of the box.
    EXPECT_EQ(alphaAt(b, 12 - 10, 18), 0u);
    EXPECT_GT(alphaAt(b, 12 - 8, 18), 0u);
}

// A narrow box sums each cell afresh, along x without turning the rows, and down the columns only
// without whole pixels beside the middle one; wider boxes keep running sums. Whichever way, a picture
// blurs along x as the picture turned on its side blurs down.
TEST(BoxBlur, APictureBlursAlongXAsItsTurnedPictureBlursDownAtEveryBoxWidth) {
    BitmapData picture(45, 31);
    for (int y = 4; y < 26; ++y)
        for (int x = 6; x < 36; ++x)
            picture.rowForWriting(y)[x] = static_cast<std::uint32_t>((x * 7919 + y * 104729) * 2654435761u);
    const auto turned = [](const BitmapData& b) {
        BitmapData t(b.height(), b.width());
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                t.rowForWriting(x)[y] = b.row(y)[x];
        return t;
    };
    for (const double amount : {0.5, 1.0, 2.0, 2.5, 3.0, 4.0, 5.0, 5.5, 6.0, 9.0})
        for (const int passes : {1, 3}) {
            BitmapData along = picture;
            BoxBlur::apply(along, amount, 0, passes);
            BitmapData down = turned(picture);
            BoxBlur::apply(down, 0, amount, passes);
            EXPECT_TRUE(turned(down) == along) << amount << " x " << passes;
        }
}

TEST(BoxBlur, ThreePassesMatchTheGolden) {
    BitmapData b(32, 32);
    b.fillRect({10, 10, 12, 12}, 0xFFFFFFFF);
    b.fillRect({14, 14, 4, 4}, 0xFF0000FF);
    platform::BlurFilter(5, 2.5, 3).apply(b);
    EXPECT_TRUE(testsupport::matchesGolden(b, "platform/render", "blur_three_passes"));
}

TEST(BoxBlur, ACoverageMaskBlursLikeTheAlphaOfAPicture) {
    BitmapData picture(70, 50);
    // The area starts at -10, 5 to show that a mask's position does not affect its blur. Rows are
    // asked for by the area's own y, while the index in a row counts from its left edge.
    CoverageMask mask({-10, 5, 70, 50});
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 70; ++x) {
            const auto a = static_cast<std::uint8_t>((x * 7 + y * 13) % 5 == 0 ? 255 : (x > 30 ? 90 : 0));
            picture.setPixel32(x, y, static_cast<std::uint32_t>(a) << 24);
            mask.row(y + 5)[x] = a;
        }
    BoxBlur::apply(picture, 5.5, 3, 3);
    BoxBlur::apply(mask, 5.5, 3, 3);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 70; ++x)
            ASSERT_EQ(mask.row(y + 5)[x], alphaAt(picture, x, y)) << x << "," << y;
}

TEST(BoxBlur, APartBlursExactlyLikeTheWholeWithinItsReachFromTheEdge) {
    CoverageMask whole({0, 0, 120, 90});
    for (int y = 20; y < 70; ++y)
        for (int x = 15; x < 100; ++x)
            whole.row(y)[x] = static_cast<std::uint8_t>((x * x + y * 3) % 256);
    const int reach = BoxBlur::reach(9, 3);
    const IntRect inner{40, 30, 30, 20};
    CoverageMask part(inner.grown(reach, reach));
    // The copy has to come before the whole is blurred, or the part would be blurred twice. The
    // cut runs through painted pixels, so a margin smaller than the reach would change the inner
    // values.
    part.copyFrom(whole);
    BoxBlur::apply(whole, 9, 9, 3);
    BoxBlur::apply(part, 9, 9, 3);
    for (int y = inner.y; y < inner.bottom(); ++y)
        for (int x = inner.x; x < inner.right(); ++x)
            ASSERT_EQ(part.row(y)[x - part.area().x], whole.row(y)[x]) << x << "," << y;
}
