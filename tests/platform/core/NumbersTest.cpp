/*
 * Compares formatNumber with exact texts, showing where it changes notation: 0.000001 and
 * 123456789012 stay plain, while 1e-7 and 1e21 get an exponent. Negative zero loses its sign, and
 * large exponents carry a plus.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Numbers.h"

TEST(Numbers, FormatsLikeTheGameShowsNumbers) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-42, "-42"},
        {0.1, "0.1"},
        {45.5, "45.5"},
        {1.0 / 3, "0.3333333333333333"},
        {1e21, "1e+21"},
        {123456789012, "123456789012"},
        {1e-7, "1e-7"},
        {0.000001, "0.000001"},
        {2.5e-8, "2.5e-8"},
        {1.5e300, "1.5e+300"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {INFINITY, "Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::formatNumber(c.value), c.text) << c.text;
}
