/*
 * Checks prefix tests and splitting at the first separator, including how a missing text differs
 * from an empty one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "coreLib/utils/StringUtils.h"
#include "coreLib/utils/Strings.h"

using corelib::Strings;
using corelib::StringUtils;

TEST(StringUtils, PrefixTests) {
    EXPECT_TRUE(StringUtils::beginsWith("https://example.org", "http"));
    EXPECT_FALSE(StringUtils::beginsWith("file:///D:/x", "http"));
    EXPECT_FALSE(StringUtils::beginsWith("ht", "http"));
    EXPECT_FALSE(StringUtils::beginsWith(std::nullopt, "http")) << "a missing text begins with nothing";
    // The empty prefix tells the two apart: a missing text fails even this, while an empty text
    // passes on the next line.
    EXPECT_FALSE(StringUtils::beginsWith(std::nullopt, ""));
    EXPECT_TRUE(StringUtils::beginsWith("", ""));
    EXPECT_TRUE(Strings::startsWith("D://game", "D://"));
    EXPECT_FALSE(Strings::startsWith("xD://game", "D://"));
    EXPECT_TRUE(Strings::startsWith("abc", ""));
}

TEST(StringUtils, SeparatorTests) {
    // The split is at the first match, so "a//b" gives "a" and "/b". Without a match the whole
    // text counts as before and nothing as after; an empty or missing text gives two empty
    // strings.
    const struct {
        std::optional<std::string> text;
        std::string separator, after, before;
    } cases[] = {
        {"https://example.org:8080/game/index.html", "https://", "example.org:8080/game/index.html", ""},
        {"example.org:8080/game/index.html", "/", "game/index.html", "example.org:8080"},
        {"example.org", "/", "", "example.org"},
        {"a//b", "/", "/b", "a"},
        {"", "/", "", ""},
        {std::nullopt, "/", "", ""},
    };
    for (const auto& c : cases) {
        const std::string shown = c.text.value_or("(missing)");
        EXPECT_EQ(StringUtils::afterFirst(c.text, c.separator), c.after) << shown;
        EXPECT_EQ(StringUtils::beforeFirst(c.text, c.separator), c.before) << shown;
    }
}
