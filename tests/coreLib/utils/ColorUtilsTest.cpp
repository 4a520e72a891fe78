/*
 * Pins the channel arithmetic of ColorUtils with fixed colours: lightening moves a channel towards
 * 255, darkening moves it towards 0, and a 32-bit value splits into its four bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "coreLib/utils/ColorUtils.h"

using corelib::ColorUtils;

TEST(ColorUtils, LightensAndDarkensEachChannelCuttingTheFraction) {
    // Rows with a fraction show the cut: black lightened by 0.25 gives 255 * 0.25 = 63.75, kept as
    // 63 (0x3F), and 0x80 darkened by 0.1 gives 115.2, kept as 115 (0x73).
    const struct {
        std::uint32_t color;
        double ratio;
        std::uint32_t lighter, darker;
    } cases[] = {
        {0x336699, 0.5, 0x99B2CC, 0x19334C},  // 51 102 153: lighten 153 178 204, darken 25 51 76
        {0x336699, 0, 0x336699, 0x336699},
        {0x336699, 1, 0xFFFFFF, 0x000000},
        {0x000000, 0.25, 0x3F3F3F, 0x000000},
        {0xFFFFFF, 0.25, 0xFFFFFF, 0xBFBFBF},
        {0xFF0080, 0.1, 0xFF198C, 0xE50073},
        // Outside 0..1 each channel stays within its byte.
        {0x336699, 2, 0xFFFFFF, 0x000000},
        {0x336699, -1, 0x000033, 0x66CCFF},
        {0x336699, NAN, 0x000000, 0x000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorUtils::lighten(c.color, c.ratio), c.lighter)
            << std::hex << c.color << " by " << c.ratio;
        EXPECT_EQ(ColorUtils::darken(c.color, c.ratio), c.darker) << std::hex << c.color << " by " << c.ratio;
    }
    EXPECT_EQ(ColorUtils::lighten(0xAB336699, 0), 0x336699u) << "no alpha in a 24-bit colour";
}

TEST(ColorUtils, SplitsARGB) {
    // Four different bytes, so that two swapped channels would show.
    const ColorUtils::ARGB c = ColorUtils::getARGB(0x80FF4001);
    EXPECT_EQ(c.a, 0x80);
    EXPECT_EQ(c.r, 0xFF);
    EXPECT_EQ(c.g, 0x40);
    EXPECT_EQ(c.b, 0x01);
}
