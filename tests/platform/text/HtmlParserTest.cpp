/*
 * Feeds HTML fragments to the parser and compares the styled runs, plain text and links that come
 * out. Most cases flatten the result into one string with describe(), so text, weight, colour,
 * size and link index are checked together, and a wrong split between runs fails as well. The
 * starting format comes from drawnFormat(), so "#333333 12" in an expectation marks text that no
 * tag or style changed in colour or size. A parser gets its style sheet by address, so the sheet
 * is kept in a local that lives as long as the parser.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/text/HtmlParser.h"
#include "platform/text/Utf8.h"

using platform::HtmlParser;
using platform::StyledText;
using platform::StyleSheet;
using platform::TextFormat;

namespace {

// Bold is left at TextFormat's default, and the expectations count on that being off.
TextFormat drawnFormat() {
    TextFormat f;
    f.size = 12;
    f.color = 0x333333;
    return f;
}

// Each run as [text|b #rrggbb size @link], "b" only when bold and the link only when there is one.
std::string describe(const StyledText& text) {
    std::string out;
    for (const auto& run : text.runs()) {
        char format[64];
        // %06x keeps leading zeros, so 0x0099ff prints as #0099ff, and %g prints a size of 12 as
        // "12" without decimals.
        std::snprintf(format, sizeof format, "%s#%06x %g", run.format.bold ? "b " : "", run.format.color,
                      run.format.size);
        out += "[" + platform::Utf8::encode(run.text) + "|" + format;
        // Link indices start at 0, so the first link has to pass this check; a negative index
        // means the run belongs to no link.
        if (run.link >= 0) out += " @" + std::to_string(run.link);
        out += "]";
    }
    return out;
}

StyleSheet messageBoxSheet() {
    StyleSheet sheet;
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and so does not
    // compile in a function that returns a sheet.
    EXPECT_TRUE(
        sheet.parseCSS("h1 { font-weight: bold; font-size: 14; color: #0099ff; leading: 10 }"
                       "h2 { font-weight: bold; font-size: 14; color: #FF004D; leading: 10 }"));
    return sheet;
}

}  // namespace

TEST(HtmlParser, HeadingsTakeTheirStylesAndEndTheirLine) {
    const StyleSheet sheet = messageBoxSheet();
    const HtmlParser parser(drawnFormat(), &sheet);
    // The line break that ends a heading belongs to the heading's own run, so it carries the
    // heading's format, not that of the body.
    EXPECT_EQ(describe(parser.parse("<h1>Bombing saved!</h1>You can see and share your bombings.")),
              "[Bombing saved!\n|b #0099ff 14][You can see and share your bombings.|#333333 12]");
    EXPECT_EQ(describe(parser.parse("<h2>Load Error</h2>Connection to server failed.")),
              "[Load Error\n|b #ff004d 14][Connection to server failed.|#333333 12]");
    // Paragraphs start and end lines too, but a block at the end adds no empty line.
    EXPECT_EQ(parser.parse("<h1>Are you sure?</h1><p>Do you really want to leave?</p>").text(),
              "Are you sure?\nDo you really want to leave?");
    // The empty paragraph adds no line of its own: although two paragraphs open after "c", one
    // break stands between "c" and "d".
    EXPECT_EQ(parser.parse("a<p>b</p>c<p></p><p>d").text(), "a\nb\nc\nd");
    // Written line breaks and blanks show as they are.
    EXPECT_EQ(parser.parse("first. \n\nReady ?  Go").text(), "first. \n\nReady ?  Go");
    // Without a style sheet headings are still bold.
    EXPECT_EQ(describe(HtmlParser(drawnFormat()).parse("<h1>Title</h1>")), "[Title|b #333333 12]");
}

TEST(HtmlParser, BoldFontAndLineBreaks) {
    const HtmlParser parser(drawnFormat());
    EXPECT_EQ(describe(parser.parse("a <b>bold</b> b")), "[a |#333333 12][bold|b #333333 12][ b|#333333 12]");
    // A signed size counts from the size around it: -4 inside 20 gives 16, and +2 gives 14 because
    // the outer font has closed and 12 applies again. Values that cannot be read, such as 'red'
    // and 'x', leave the format alone.
    EXPECT_EQ(describe(parser.parse(
                  "<font size='20' color='#FF0000'>big<font size='-4'>er</font></font>"
                  "<font size=+2 color=\"#00ff00\">up</font><font color='red' size='x'>bad</font>")),
              "[big|#ff0000 20][er|#ff0000 16][up|#00ff00 14][bad|#333333 12]");
    // Sizes above 512 are cut to 512 instead of being ignored.
    EXPECT_EQ(describe(parser.parse("<font size='99999'>huge</font>")), "[huge|#333333 512]");
    for (const char* br : {"<br>", "<br/>", "<BR />", "</br>", "<br clear='all'>"})
        EXPECT_EQ(parser.parse(std::string("one") + br + "two").text(), "one\ntwo") << br;
    // Breaks written as br are kept at the end of the text, unlike the break of a closing block.
    EXPECT_EQ(parser.parse("a<br><br>").text(), "a\n\n");
}

TEST(HtmlParser, LinksCarryAddressAndTarget) {
    const StyleSheet sheet = messageBoxSheet();
    const HtmlParser parser(drawnFormat(), &sheet);
    const StyledText text = parser.parse(
        "Attention: you have to <a href='/users/sign_up'><b>register</b></a> first. "
        "<a href=\"https://example.org/a?b=1&amp;c=2\" target='_blank'>site</a> <a name='x'>no link</a>");
    // An anchor without an href is no link, so its text joins the blank before it in one run with
    // the default format.
    EXPECT_EQ(describe(text),
              "[Attention: you have to |#333333 12][register|b #333333 12 @0][ first. |#333333 12]"
              "[site|#333333 12 @1][ no link|#333333 12]");
    // The lines below index links() directly, so the test has to stop here if the count is wrong.
    ASSERT_EQ(text.links().size(), 2u);
    EXPECT_EQ(text.links()[0].url, "/users/sign_up");
    EXPECT_EQ(text.links()[0].target, "");
    EXPECT_EQ(text.links()[1].url, "https://example.org/a?b=1&c=2");
    EXPECT_EQ(text.links()[1].target, "_blank");

    // The sheet above has no rule for "a", and its links kept the colour around them; a link looks
    // different only when a sheet says so.
    StyleSheet linkSheet;
    ASSERT_TRUE(linkSheet.parseCSS("a { color: #0000ff }"));
    EXPECT_EQ(describe(HtmlParser(drawnFormat(), &linkSheet).parse("<a href='x'>go</a>")),
              "[go|#0000ff 12 @0]");
}

TEST(HtmlParser, SpansTakeTheStylesOfTheirClasses) {
    StyleSheet sheet;
    ASSERT_TRUE(
        sheet.parseCSS(".label { font-weight: bold; font-size: 14; color: #eeeeee }"
                       ".text { font-weight: bold; font-size: 14; color: #0099ff }"
                       ".big { font-size: 20 } .gone { display: none } .block { display: block }"));
    const HtmlParser parser(drawnFormat(), &sheet);
    // The link inside the span keeps the span's format and adds its index. The blanks between the
    // spans are not collapsed and form a run in the default format.
    EXPECT_EQ(
        describe(parser.parse("<span class='label'>Writer: </span><span class='text'><a href='/writer/7'>"
                              "dude</a></span>      <span class='label'>Ratescore: 4</span>")),
        "[Writer: |b #eeeeee 14][dude|b #0099ff 14 @0][      |#333333 12][Ratescore: 4|b #eeeeee 14]");
    // The two classes add up: .big replaces the size 14 with 20, while weight and colour still
    // come from .text.
    EXPECT_EQ(describe(parser.parse("<span class='text big'>x</span><span class='unknown'>y</span>")),
              "[x|b #0099ff 20][y|#333333 12]");
    // display: none drops everything inside the span, including the break and the nested bold
    // text.
    EXPECT_EQ(parser.parse("a<span class='gone'>hidden<br><b>too</b></span>b").text(), "ab");
    EXPECT_EQ(parser.parse("a<span class='block'>b</span>c").text(), "a\nb\nc");
}

TEST(HtmlParser, DecodesEntities) {
    const HtmlParser parser(drawnFormat());
    // A number that is no valid character (zero, a surrogate, or one above 0x10FFFF) becomes
    // U+FFFD. An entity with an unknown name, no semicolon or bad digits stays as it was written.
    const struct {
        const char* html;
        std::u32string text;
    } cases[] = {
        {"&amp; &lt;b&gt; &quot;&apos;", U"& <b> \"'"},
        {"&#65;&#x42;&#X43;&#233;", U"ABC\u00E9"},
        {"a&nbsp;b", U"a\u00A0b"},
        {"&#0; &#x110000; &#xD800; &#99999999999999;", U"\uFFFD \uFFFD \uFFFD \uFFFD"},
        {"&unknown; &amp &; & alone &#x; &#12a;", U"&unknown; &amp &; & alone &#x; &#12a;"},
    };
    for (const auto& c : cases) {
        const StyledText text = parser.parse(c.html);
        // Decoding must not split the text, and the check below reads the first run without
        // looking whether there is one.
        ASSERT_EQ(text.runs().size(), 1u) << c.html;
        EXPECT_EQ(text.runs()[0].text, c.text) << c.html;
    }
    // escape() and parse() undo each other, so markup inside the raw string comes back as visible
    // text and not as bold.
    const std::string raw = "<b>Tom & \"Jerry\" 'X'</b>";
    EXPECT_EQ(parser.parse(HtmlParser::escape(raw)).text(), raw);
}

TEST(HtmlParser, MalformedFragmentsShowSensiblyAndNeverBreak) {
    const HtmlParser parser(drawnFormat());
    // Closing an outer tag also closes what is open inside it, so in the third row "z" loses both
    // bold and red. An unfinished tag shows as text, while comments and declarations vanish, even
    // a comment that is never closed.
    const struct {
        const char* html;
        const char* runs;
    } cases[] = {
        {"<b>unclosed", "[unclosed|b #333333 12]"},
        {"stray</b> text</p>", "[stray text|#333333 12]"},
        {"<b>x<font color='#ff0000'>y</b>z", "[x|b #333333 12][y|b #ff0000 12][z|#333333 12]"},
        {"a < b and c<d", "[a < b and c<d|#333333 12]"},
        {"cut <b", "[cut <b|#333333 12]"},
        {"<a href='oops>link", "[<a href='oops>link|#333333 12]"},
        {"<>x</>", "[<>x</>|#333333 12]"},
        {"<1>", "[<1>|#333333 12]"},
        {"a<!-- note -->b<!-- open", "[ab|#333333 12]"},
        {"<!DOCTYPE html><?xml?>ok", "[ok|#333333 12]"},
        {"<b/>plain<B>BOLD</B>", "[plain|#333333 12][BOLD|b #333333 12]"},
        {"<font size=20>big</font size>", "[big|#333333 20]"},
        {"<p class=>a</p><span ===>b</span>", "[a\nb|#333333 12]"},
        {"<font color=#00ff00 =x 'y'>z</font>", "[z|#00ff00 12]"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(parser.parse(c.html)), c.runs) << c.html;

    // Of the 10,000 nested steps of +1 only 32 take effect: 12 + 32 = 44. After as many closing
    // tags "y" is back in the default format.
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += "<font size='+1'><b>";
    deep += "x";
    for (int i = 0; i < 10000; ++i)
        deep += "</b></font>";
    deep += "y";
    EXPECT_EQ(describe(parser.parse(deep)), "[x|b #333333 44][y|#333333 12]");
}

TEST(HtmlParser, PlainTextKeepsTagsAsTextAndNormalisesLineBreaks) {
    const StyledText text = StyledText::plain("<b>a</b>\r\nb\rc\n", drawnFormat());
    EXPECT_EQ(describe(text), "[<b>a</b>\nb\nc\n|#333333 12]");
    // The tags count as text: 8 characters for "<b>a</b>", then "b", "c" and three breaks give 13.
    // "\r\n" counts once, because it becomes a single "\n".
    EXPECT_EQ(text.length(), 13u);
    EXPECT_TRUE(StyledText::plain("", drawnFormat()).empty());
}
