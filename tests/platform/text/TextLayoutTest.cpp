/*
 * Checks how styled HTML text is broken into lines, placed, sized to its field and mapped between
 * points and characters. Fragments are parsed by html() against one drawn format and one style
 * sheet, then laid out with the test fonts by lay() or message(). Many expected widths are not
 * written as numbers: measure() lays the same words on one line and the wrapped result is compared
 * with that, so those checks follow the metrics of the fonts in use. Coordinates are counted from
 * the field's edge and therefore include the gutter G.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/text/HtmlParser.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using platform::HtmlParser;
using platform::StyledText;
using platform::StyleSheet;
using platform::TextFormat;
using platform::TextLayout;

namespace {

// Blank border inside the field's edges: a 300 wide field leaves 300 - 2 * G for a line, and
// left-aligned text starts at x = G.
constexpr double G = TextLayout::GUTTER;

const char* const kWebsiteInfo =
    "<h1>Hey Dude</h1>Did you know? Get more of Murovant and visit our website <a "
    "href='https://murovant.example'>murovant.example</a> to see rates and comments from other writers. You "
    "also can join our weekly battles. <a href='https://murovant.example'>Click here to go to website</a>";

// The message box's text field: its drawn format, its style sheet, wrapping at 300 or sized to the text.
class TextLayoutTest : public ::testing::Test {
protected:
    // A fatal ASSERT returns from its function, which a constructor does not allow, so the parse
    // result is checked with EXPECT. The two heading rules differ in colour only, which lets a
    // test compare their widths and positions directly.
    TextLayoutTest() {
        EXPECT_TRUE(
            sheet.parseCSS("h1 { font-weight: bold; font-size: 14; color: #0099ff; leading: 10 }"
                           "h2 { font-weight: bold; font-size: 14; color: #FF004D; leading: 10 }"));
        // Smaller than the headings' 14, so a heading line comes out taller than a body line. No
        // leading is set, and body lines are expected to report 0.
        drawn.size = 12;
        drawn.color = 0x333333;
    }

    StyledText html(const std::string& fragment) const { return HtmlParser(drawn, &sheet).parse(fragment); }
    // Auto-sizing is on in both modes: the height follows the text either way, but the width does
    // so only without wrapping. A test that needs a fixed field builds its own options.
    TextLayout lay(const StyledText& text, double width, bool wrap) const {
        TextLayout::Options options;
        options.width = width;
        options.wordWrap = wrap;
        options.autoSize = TextLayout::AutoSize::Left;
        return TextLayout::layout(text, testsupport::testFonts(), options);
    }
    // Without wrapping the field starts at a width of 20, so a wider result shows that it has
    // grown to its text.
    TextLayout message(const std::string& fragment, bool multiline) const {
        return lay(html(fragment), multiline ? 300 : 20, multiline);
    }
    // The width of a text on one line.
    double measure(const std::string& fragment) const { return message(fragment, false).textWidth(); }

    // firstChar and endChar count characters over the whole text, not bytes and not positions
    // within a run. The runs are therefore joined as UTF-32, cut, and only then encoded. endChar
    // is exclusive, and a line break that ends a line lies outside its range.
    static std::string lineText(const StyledText& text, const TextLayout::Line& line) {
        std::u32string all;
        for (const auto& run : text.runs())
            all += run.text;
        return platform::Utf8::encode(all.substr(line.firstChar, line.endChar - line.firstChar));
    }

    StyleSheet sheet;
    TextFormat drawn;
};

}  // namespace

TEST_F(TextLayoutTest, AMultilineMessageWrapsAt300UnderItsHeading) {
    const StyledText text = html(kWebsiteInfo);
    const TextLayout layout = lay(text, 300, true);
    const auto& lines = layout.lines();
    // Guards the fixed indexes below: the heading and at least three body lines are needed, so
    // that full lines exist between the first and the last.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lineText(text, lines[0]), "Hey Dude");
    EXPECT_EQ(lines[0].leading, 10);

    std::string joined;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const auto& line = lines[k];
        const std::string words = lineText(text, line);
        EXPECT_LE(line.width, 300 - 2 * G) << words;
        EXPECT_EQ(line.x, G);
        if (k > 0) {
            EXPECT_DOUBLE_EQ(line.top, lines[k - 1].top + lines[k - 1].height() + lines[k - 1].leading);
            EXPECT_EQ(line.leading, 0) << "body lines have the drawn format's leading";
            // The heading is left out because the final comparison starts after the text's first
            // line break.
            joined += words;
        }
        // The last line ends because the text does, so it has neither a trailing blank nor a
        // successor to measure.
        if (k > 0 && k + 1 < lines.size()) {
            // Lines break between words, and only when the next word would not have fit.
            ASSERT_EQ(words.back(), ' ') << words;
            // When the next line is a single word, find returns npos and substr takes the whole
            // line. The current line already ends in a blank, so the two parts join with correct
            // spacing.
            const std::string next = lineText(text, lines[k + 1]);
            EXPECT_GT(measure(words + next.substr(0, next.find(' '))), 300 - 2 * G) << words;
        }
    }
    EXPECT_EQ(joined, text.text().substr(text.text().find('\n') + 1)) << "no character is lost";
    EXPECT_GT(lines[0].height(), lines[1].height()) << "the heading is larger";
    EXPECT_EQ(layout.width(), 300) << "a wrapped field keeps its width";
    // The text height leaves out the gutters. The first line's top already contains the upper one,
    // so it is subtracted once here.
    EXPECT_DOUBLE_EQ(layout.textHeight(), lines.back().top + lines.back().height() - G);
    // Rounding comes before the gutters are added: a text height of 70.2 gives 71 + 2 * G.
    EXPECT_EQ(layout.height(), std::ceil(layout.textHeight()) + 2 * G);

    // Glyphs stand on their line's baseline, in reading order, without the blanks.
    std::size_t drawn = 0, line = 0;
    // Lies below the first glyph's position on a line, so the ordering check passes there; it is
    // set back whenever the walk moves to another line.
    int lastX = -1;
    for (const auto& g : layout.glyphs()) {
        // Glyphs come in line order and their y equals a line's baseline exactly, so a mismatch
        // means that the next line has begun. Lines without glyphs are stepped over.
        while (g.y != lines[line].baseline)
            ++line, lastX = -1;
        EXPECT_GT(g.x, lastX);
        // The floor admits a glyph set on a whole pixel just left of a fractional line start.
        EXPECT_GE(g.x, std::floor(lines[line].x));
        EXPECT_LE(g.x, lines[line].x + lines[line].width);
        lastX = g.x;
        ++drawn;
    }
    // Counting bytes is enough because the message is plain ASCII, where one byte is one
    // character.
    std::size_t ink = 0;
    for (char c : text.text())
        ink += c != ' ' && c != '\n';
    EXPECT_EQ(drawn, ink);
}

TEST_F(TextLayoutTest, BothHeadingStylesAndBoldDrawInTheirFormats) {
    // The x after each heading makes a second line, whose top shows below that both rules apply
    // the same size and leading.
    const TextLayout h1 = message("<h1>Login Error</h1>x", false),
                     h2 = message("<h2>Login Error</h2>x", false);
    // A glyph names its format by an index into formats(), so the first glyph leads to what the
    // heading is really drawn with.
    const auto& f1 = h1.formats()[h1.glyphs().front().format];
    const auto& f2 = h2.formats()[h2.glyphs().front().format];
    EXPECT_EQ(f1.format.color, 0x0099FFu);
    EXPECT_EQ(f2.format.color, 0xFF004Du);
    EXPECT_TRUE(f1.format.bold && f2.format.bold);
    EXPECT_EQ(f1.format.size, 14);
    // Compares the resolved font as well as the flag: a format marked bold but drawn with the
    // regular face would pass the check above and fail here.
    EXPECT_EQ(f1.font, testsupport::testFonts().find("DejaVu Sans", true));
    EXPECT_EQ(h1.lines()[0].width, h2.lines()[0].width) << "same size and weight, other colour";
    EXPECT_EQ(h1.lines()[1].top, h2.lines()[1].top);

    const TextLayout bold = message("<b>register</b>", false), plain = message("register", false);
    EXPECT_GT(bold.textWidth(), plain.textWidth());
    EXPECT_EQ(bold.formats()[bold.glyphs()[0].format].font,
              testsupport::testFonts().find("DejaVu Sans", true));
}

TEST_F(TextLayoutTest, AutoSizeFollowsTheTextWithTheLeftEdgeFixed) {
    const TextLayout one = message("<h1>Login</h1>Logging in as dude ...", false);
    ASSERT_EQ(one.lines().size(), 2u);
    const double body = one.lines()[1].width;
    EXPECT_GT(body, 20) << "an unwrapped field grows past its width of 20";
    EXPECT_EQ(one.textWidth(), std::max(one.lines()[0].width, body));
    EXPECT_EQ(one.width(), std::ceil(one.textWidth()) + 2 * G);
    EXPECT_EQ(one.height(), std::ceil(one.textHeight()) + 2 * G);
    // The 10 is the heading's leading, which counts because a line follows it.
    EXPECT_DOUBLE_EQ(one.textHeight(), one.lines()[0].height() + 10 + one.lines()[1].height());
    for (const auto& line : one.lines())
        EXPECT_EQ(line.x, G) << "left edge fixed";

    const TextLayout longer =
        message("<h1>Login</h1>Logging in as a writer with a much longer name ...", false);
    EXPECT_GT(longer.width(), one.width());
    // Without wrapping a longer body stays on one line, so only the width may change.
    EXPECT_EQ(longer.height(), one.height());

    // autoSize and wordWrap keep their defaults here: the field stays 120 by 50 while textWidth()
    // still reports the full, unwrapped text.
    TextLayout::Options fixed;
    fixed.width = 120;
    fixed.height = 50;
    const TextLayout still =
        TextLayout::layout(html("<h1>Login</h1>Logging in as dude ..."), testsupport::testFonts(), fixed);
    EXPECT_EQ(still.width(), 120);
    EXPECT_EQ(still.height(), 50);
    EXPECT_EQ(still.textWidth(), one.textWidth());

    const TextLayout empty = message("", false);
    ASSERT_EQ(empty.lines().size(), 1u) << "an empty text still has a line to hold a caret";
    EXPECT_EQ(empty.textWidth(), 0);
    // The empty line takes its height from the drawn format of size 12. Only the width collapses,
    // to the two gutters.
    EXPECT_GT(empty.textHeight(), 12);
    EXPECT_EQ(empty.width(), 2 * G);
}

TEST_F(TextLayoutTest, LineBreaksParagraphsAndBlanks) {
    // Gives "one", "two", an empty line, "four" and one more empty line, because a closing <br>
    // opens a line of its own.
    const TextLayout breaks = message("one<br>two<br><br>four<br>", false);
    ASSERT_EQ(breaks.lines().size(), 5u);
    EXPECT_EQ(breaks.lines()[2].width, 0);
    EXPECT_EQ(breaks.lines()[2].height(), breaks.lines()[0].height())
        << "an empty line keeps its format's height";
    EXPECT_EQ(breaks.lines()[4].width, 0);
    // The end of the heading and the start of the paragraph share one break, and the closing </p>
    // adds no line, unlike a closing <br>.
    EXPECT_EQ(message("<h1>Are you sure?</h1><p>Do you really want to leave?</p>", false).lines().size(), 2u);
    EXPECT_EQ(message("first. \n\nReady ?", false).lines().size(), 3u);

    // Blanks that are written count, all six of them; only blanks at a wrap hang.
    const double space = measure("a b") - measure("ab");
    // Six blanks against one leave five blank widths as the difference.
    EXPECT_NEAR(measure("a      b") - measure("a b"), 5 * space, 0.01);
    EXPECT_NEAR(measure("a  "), measure("a") + 2 * space, 0.01);
    // The room holds the word and two of its four blanks. The remaining blanks do not start the
    // second line, and none of the four counts in the first line's width.
    const TextLayout wrapped = lay(html("aaaa    bbbb"), measure("aaaa  ") + 2 * G, true);
    ASSERT_EQ(wrapped.lines().size(), 2u);
    EXPECT_NEAR(wrapped.lines()[0].width, measure("aaaa"), 0.01);
}

TEST_F(TextLayoutTest, AWordLongerThanTheLineIsCut) {
    const std::string word(60, 'm');
    const StyledText text = html("go " + word + " now");
    const TextLayout layout = lay(text, 100, true);
    ASSERT_GE(layout.lines().size(), 4u);
    std::string joined;
    for (const auto& line : layout.lines()) {
        EXPECT_LE(line.width, 100 - 2 * G);
        joined += lineText(text, line);
    }
    EXPECT_EQ(joined, "go " + word + " now");
    // The long word starts on a fresh line before it is cut; it does not fill the space left after
    // "go ".
    EXPECT_EQ(lineText(text, layout.lines()[0]), "go ");
}

TEST_F(TextLayoutTest, ParagraphAlignment) {
    const TextLayout layout = lay(html("<p align='center'>mid</p><p align='right'>end</p>left"), 200, true);
    ASSERT_EQ(layout.lines().size(), 3u);
    const auto& l = layout.lines();
    // Half of the free space goes on the left, where free space is the room between the gutters
    // minus the line's width.
    EXPECT_DOUBLE_EQ(l[0].x, G + (200 - 2 * G - l[0].width) / 2);
    EXPECT_DOUBLE_EQ(l[1].x, 200 - G - l[1].width);
    EXPECT_EQ(l[2].x, G);
}

TEST_F(TextLayoutTest, LinksGetARectangleOnEachLineTheyCover) {
    const StyledText text = html(
        "<h1>Welcome dude!</h1>If you want to save and share your <a href='/users/sign_up'><b>bombings</b> "
        "you have to register</a> first.");
    // The link holds a bold word and regular words. It must still come out as one link, with an
    // area per line and not per format.
    const TextLayout layout = lay(text, 300, true);
    ASSERT_EQ(layout.links().size(), 1u);
    const auto& link = layout.links()[0];
    EXPECT_EQ(link.url, "/users/sign_up");
    ASSERT_EQ(link.areas.size(), 2u) << "the link wraps onto a second line";
    const auto& first = link.areas[0];
    const auto& second = link.areas[1];
    const auto& lines = layout.lines();
    EXPECT_EQ(first.y, lines[1].top);
    EXPECT_EQ(first.height, lines[1].height());
    EXPECT_NEAR(first.right(), G + lines[1].width, 0.01) << "the link ends its line";
    EXPECT_EQ(second.y, lines[2].top);
    EXPECT_EQ(second.x, G) << "and starts the next";
    // linkAt returns a pointer into the layout's own links, so addresses are compared. The probes
    // sit one unit inside or outside an edge to pin the borders.
    EXPECT_EQ(layout.linkAt(first.x + 1, first.y + first.height / 2), &link);
    EXPECT_EQ(layout.linkAt(second.right() - 1, second.bottom() - 1), &link);
    EXPECT_EQ(layout.linkAt(first.x - 1, first.y + 1), nullptr);
    EXPECT_EQ(layout.linkAt(second.right() + 1, second.y + 1), nullptr) << "the text after the link";
    EXPECT_EQ(layout.linkAt(G + 1, lines[0].top + 1), nullptr);
    EXPECT_NEAR(second.width, measure("you have to register"), 0.01);
}

TEST_F(TextLayoutTest, WithoutFontsTextKeepsItsLineHeights) {
    testsupport::TestRuntime t;
    // The registry looks in the test's temporary folder, where this test puts no fonts.
    const platform::FontRegistry none(platform::FontRegistry::folderSource(t.tempDir().string()));
    TextLayout::Options options;
    options.autoSize = TextLayout::AutoSize::Left;
    const TextLayout layout = TextLayout::layout(html("<h1>Title</h1>body"), none, options);
    EXPECT_TRUE(layout.glyphs().empty());
    ASSERT_EQ(layout.lines().size(), 2u);
    // Without font metrics a line is as high as its format's size: heading 14, its leading 10,
    // body 12.
    EXPECT_DOUBLE_EQ(layout.textHeight(), 14 + 10 + 12);
}

TEST_F(TextLayoutTest, CaretStopsFollowTheCharactersAcrossLines) {
    // The characters have indexes 0 to 7 with the line break at 5, so the caret stops run from 0
    // to 8: 5 is before the break, 6 before the "e", 8 after the "f".
    const StyledText text = html("ab cd\nef");
    const TextLayout one = lay(text, 300, true);
    ASSERT_EQ(one.lines().size(), 2u);
    EXPECT_EQ(one.caretX(0), G);
    for (std::size_t i = 1; i <= 5; ++i)
        EXPECT_GT(one.caretX(i), one.caretX(i - 1)) << i;
    EXPECT_NEAR(one.caretX(5), G + one.lines()[0].width, 0.01) << "the end of the first line";
    EXPECT_EQ(one.lineOf(5), 0u) << "before the line break";
    EXPECT_EQ(one.lineOf(6), 1u);
    EXPECT_EQ(one.caretX(6), G);
    EXPECT_EQ(one.lineEnd(0), 5u);
    EXPECT_EQ(one.lineEnd(1), 8u);
    const double y0 = one.lines()[0].top + 1, y1 = one.lines()[1].top + 1;
    // Half a unit to either side of a stop still finds that stop, so the nearest one wins.
    EXPECT_EQ(one.indexAt(one.caretX(1) + 0.5, y0), 1u);
    EXPECT_EQ(one.indexAt(one.caretX(2) - 0.5, y0), 2u);
    // Points outside the text are clamped: left of a line gives its first stop, above the text
    // picks the first line, below it the last.
    EXPECT_EQ(one.indexAt(-5, y1), 6u);
    EXPECT_EQ(one.indexAt(500, y1 + 100), 8u) << "below the text: the last line's end";
    EXPECT_EQ(one.indexAt(500, -10), 5u);

    // At a wrap the caret stays on the first line before its hanging blank.
    const TextLayout wrapped = lay(html("abc defg"), measure("abc d") + 2 * G, true);
    ASSERT_EQ(wrapped.lines().size(), 2u);
    // The room holds "abc d" but not "defg", so the whole word moves down and index 4 belongs to
    // the second line, although it directly follows the blank at 3.
    EXPECT_EQ(wrapped.lineOf(4), 1u);
    EXPECT_EQ(wrapped.caretX(4), G);
    EXPECT_EQ(wrapped.lineEnd(0), 3u);
    EXPECT_EQ(wrapped.indexAt(500, wrapped.lines()[0].top + 1), 3u);
}
