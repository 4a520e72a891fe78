/*
 * Checks how CSS text becomes named styles, how a style merges onto a text format, and how a
 * faulty sheet is refused. Each successful parseCSS() adds to what the sheet already holds, and
 * style() looks a name up and gives null when there is none. Properties that no rule sets stay
 * unset in the style, which lets applyTo() leave the matching parts of a format untouched. A sheet
 * that fails to parse reports a line and a reason and leaves the earlier styles as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/StyleSheet.h"

using platform::StyleSheet;
using platform::TextFormat;
using platform::TextStyle;

namespace {

// Mixes a comment, one-line and spread-out rules, both letter cases in colours, and a size with
// and without "px", so that a single parse has to accept them all.
const char* const kMessageBoxCss = R"(
/* the message box's two heading styles */
h1 { font-weight: bold; font-size: 14; color: #0099ff; leading: 10 }
h2 {
    font-weight: bold;
    font-size: 14px;
    color: #FF004D;
    leading: 10;
}
)";

}  // namespace

TEST(StyleSheet, ReadsTheHeadingStylesAndMergesThemOntoTheDefaultFormat) {
    StyleSheet sheet;
    std::string error;
    ASSERT_TRUE(sheet.parseCSS(kMessageBoxCss, &error)) << error;
    EXPECT_EQ(sheet.styleNames(), (std::vector<std::string>{"h1", "h2"}));

    TextFormat drawn;
    drawn.font = "Arial";
    drawn.size = 12;
    drawn.color = 0x333333;
    drawn.align = TextFormat::Align::Center;
    // Each style gets its own copy, so nothing that h1 sets can show up in h2.
    TextFormat h1 = drawn, h2 = drawn;
    sheet.style("h1")->applyTo(h1);
    // Element names match in any letter case, so "H2" finds the rule written as h2; class names do
    // not.
    sheet.style("H2")->applyTo(h2);
    EXPECT_TRUE(h1.bold);
    EXPECT_EQ(h1.size, 14);
    EXPECT_EQ(h1.color, 0x0099FFu);
    EXPECT_EQ(h1.leading, 10);
    EXPECT_EQ(h2.color, 0xFF004Du);
    // What the styles leave unset stays as drawn.
    EXPECT_EQ(h1.font, "Arial");
    EXPECT_EQ(h2.align, TextFormat::Align::Center);
}

TEST(StyleSheet, ReadsColoursInAnyLetterCaseAndOnlyAsHashAndSixDigits) {
    // An empty optional means refused, which keeps black (the value 0) apart from a failure. The
    // row with a blank after the hash matters because number readers such as strtol skip leading
    // blanks and would accept it.
    const struct {
        const char* text;
        std::optional<std::uint32_t> value;
    } cases[] = {
        {"#0099ff", 0x0099FF},
        {"#0099FF", 0x0099FF},
        {"#Ff004d", 0xFF004D},
        {"#eeeeee", 0xEEEEEE},
        {"#000000", 0},
        {"#09f", {}},
        {"0099ff", {}},
        {"#0099fg", {}},
        {"#0099ff0", {}},
        {"red", {}},
        {"", {}},
        {"# 099ff", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextStyle::parseColor(c.text), c.value) << c.text;
}

TEST(StyleSheet, ClassAndElementSelectorsAndRulesThatAddUp) {
    StyleSheet sheet;
    ASSERT_TRUE(
        sheet.parseCSS(".label, .text { font-weight: bold; font-size: 14 }"
                       ".label { color: #eeeeee } .text { color: #0099FF }"
                       "P { text-align: center; font-family: 'DejaVu Sans', sans; display: inline }"
                       "span { font-style: italic }"));  // unsupported properties are skipped
    // The next lines dereference the pointer, so a missing style has to end the test here.
    ASSERT_NE(sheet.style(".label"), nullptr);
    // The colour comes from the second rule for .label, while bold and size come from the rule it
    // shares with .text.
    EXPECT_EQ(sheet.style(".label")->color, 0xEEEEEEu);
    EXPECT_EQ(sheet.style(".label")->bold, true);
    EXPECT_EQ(sheet.style(".text")->color, 0x0099FFu);
    EXPECT_EQ(sheet.style(".text")->size, 14);
    EXPECT_EQ(sheet.style(".Label"), nullptr) << "class names keep their case";
    EXPECT_EQ(sheet.style("p")->align, TextFormat::Align::Center);
    // The font list is kept as written, with its quotes and the fallback name.
    EXPECT_EQ(sheet.style("p")->font, "'DejaVu Sans', sans");
    EXPECT_EQ(sheet.style("p")->display, TextStyle::Display::Inline);
    // A rule with nothing but unsupported properties still creates a style, and that style equals
    // an empty one.
    EXPECT_EQ(*sheet.style("span"), TextStyle{});

    // A later sheet adds to a style property by property.
    ASSERT_TRUE(sheet.parseCSS(".label { leading: -2px }"));
    // Leading may be negative, and the "px" is dropped: "-2px" reads as -2.
    EXPECT_EQ(sheet.style(".label")->leading, -2);
    EXPECT_EQ(sheet.style(".label")->color, 0xEEEEEEu);

    // Only the size is set, so equality below shows that the old colour, weight and leading are
    // gone.
    TextStyle built;
    built.size = 20;
    sheet.setStyle(".label", built);
    EXPECT_EQ(*sheet.style(".label"), built) << "setStyle replaces";
}

TEST(StyleSheet, ABadSheetSaysWhereAndWhyAndChangesNothing) {
    const struct {
        const char* css;
        const char* error;
    } cases[] = {
        {"h1 { color: #00f }", "style sheet line 1: \"color\" must be \"#rrggbb\", not \"#00f\""},
        {"h1 {\n color: #000000;\n font-size: huge }", "line 2: \"font-size\" must be a size from 1 to 512"},
        {"h1 { font-size: 0 }", "\"font-size\" must be a size from 1 to 512 pixels, not \"0\""},
        {"h1 { font-size: 1e999 }", "\"font-size\" must be"},
        {"h1 { leading: ten }", "\"leading\" must be a number of pixels"},
        {"h1 { font-weight: heavy }", "\"font-weight\" must be \"bold\" or \"normal\", not \"heavy\""},
        {"h1 { text-align: justify }", "\"text-align\" must be"},
        {"h1 { display: flex }", "\"display\" must be"},
        {"h1 { color #000000 }", "\"color #000000\" has no ':'"},
        {"h1 { color: #000000 ", "a rule is not closed with '}'"},
        {"h1 { color: #000000 { }", "a rule is not closed with '}'"},
        {"h1 color: #000000 }", "unexpected '}'"},
        {"h1 { } h2", "a rule has no '{'"},
        {"h 1 { color: #000000 }", "\"h 1\" is not an element or class selector"},
        {"h1, { color: #000000 }", "\"\" is not an element or class selector"},
        {"a:hover { color: #000000 }", "\"a:hover\" is not an element or class selector"},
        {"\n\n/* open", "style sheet line 3: a comment is not closed"},
    };
    for (const auto& c : cases) {
        // A new sheet for each case, holding one known style that the failed parse must not touch.
        StyleSheet sheet;
        ASSERT_TRUE(sheet.parseCSS("h1 { color: #111111 }"));
        std::string error;
        EXPECT_FALSE(sheet.parseCSS(std::string(".x { color: #222222 } ") + c.css, &error)) << c.css;
        // The table holds just the telling part of each message, so this searches for it instead
        // of comparing the whole text.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.css << " gave: " << error;
        EXPECT_EQ(sheet.styleNames(), std::vector<std::string>{"h1"}) << c.css;
        EXPECT_EQ(sheet.style("h1")->color, 0x111111u) << c.css;
    }
}
