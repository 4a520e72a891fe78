/*
 * Checks how ValueUtils::isTrue turns loose text into a flag, asking for each text once with false
 * and once with true as the default.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "coreLib/utils/ValueUtils.h"

using corelib::ValueUtils;

TEST(ValueUtils, IsTrueReadsLooseYesAndNo) {
    // Equal columns mean that the text itself decides; columns that follow the default mean that
    // it is neither yes nor no. Apart from the words true and false, the results fit a leading
    // whole number that must be exactly 1 or 0: "1abc" reads as 1 and "0.9" as 0, while "10" and
    // "0x11" (17) fall back.
    const struct {
        std::optional<std::string> value;
        bool withDefaultFalse;
        bool withDefaultTrue;
    } cases[] = {
        {"1", true, true},     {"true", true, true},
        {" 1", true, true},    {"\t\n01", true, true},
        {"1abc", true, true},  {"0x1", true, true},
        {"0X01", true, true},  {"+1", true, true},
        {"0", false, false},   {"00", false, false},
        {"0.9", false, false}, {"false", false, false},
        {"-0", false, false},  {"0x0", false, false},
        {"10", false, true},   {"2", false, true},
        {"-1", false, true},   {"0x", false, true},
        {"True", false, true}, {"FALSE", false, true},
        {"yes", false, true},  {"", false, true},
        {" ", false, true},    {std::nullopt, false, true},
        {"0x11", false, true}, {"99999999999999999999", false, true},
    };
    for (const auto& c : cases) {
        const std::string shown = c.value ? "\"" + *c.value + "\"" : "absent";
        EXPECT_EQ(ValueUtils::isTrue(c.value, false), c.withDefaultFalse) << shown;
        EXPECT_EQ(ValueUtils::isTrue(c.value, true), c.withDefaultTrue) << shown;
    }
}
