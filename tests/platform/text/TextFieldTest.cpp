/*
 * Drives text fields on a headless stage and checks what they draw, measure, accept as typing and
 * open as links. The fixture provides fonts, a website address and a URL opener that records its
 * calls. show() creates the stage and the host and has to run before the helpers that add fields
 * or play scripts. Tests then send clicks and keys through the host or the stage's keyboard and
 * read back the field, the rendered frame or the recorded calls. Golden images pin the whole
 * picture, while inkOf() finds text by its colour, so clicks can be aimed without fixed glyph
 * positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/FocusEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/host/headless/HeadlessScript.h"
#include "platform/host/headless/TreeDump.h"
#include "platform/system/Settings.h"
#include "platform/text/TextField.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using platform::Event;
using platform::Level;
using platform::TextField;
using platform::TextFormat;

namespace {

// The margin between the box and its text on each side: a box that fits its text is 2 * G larger
// than the text, both across and down.
constexpr double G = platform::TextLayout::GUTTER;

// Pixels of a rendered frame whose colour is near rgb.
struct Ink {
    int count = 0;
    // The bounds start inverted, so the first matching pixel sets all four. With no match they
    // stay that way and say nothing, so count has to be above zero before they are used as a
    // position. right and bottom are the last matching pixels, not one past them.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};
// Each colour channel may be off by up to within, so a larger value takes in more of the pixels
// where glyph edges blend with the background. For 0x0000FF and 60, 0x3C3CC3 still counts.
Ink inkOf(const platform::BitmapData& frame, std::uint32_t rgb, int within = 40) {
    Ink ink;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const std::uint32_t p = frame.getPixel(x, y);
            bool near = true;
            for (int shift : {0, 8, 16})
                near = near && std::abs(int((p >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) <= within;
            if (!near) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

// A stage on the headless host with the fonts, a recording URL opener and the website's address.
class TextFieldTest : public ::testing::Test {
protected:
    TextFieldTest() {
        t.runtime().provide(testsupport::sharedTestFonts());
        // The explicit type provides the recorder as a UrlOpener and not under its own class.
        t.runtime().provide<platform::UrlOpener>(opener);
        // Relative links are joined to this address. The fixture keeps its pointer to the
        // settings, so a test can clear the address later on.
        settings->set("urls.website", "https://murovant.example");
        t.runtime().provide(settings);
        sheet->parseCSS(
            "h1 { font-weight: bold; font-size: 14; color: #0099ff; leading: 10 }"
            "h2 { font-weight: bold; font-size: 14; color: #FF004D; leading: 10 }");
        drawn.size = 12;
        drawn.color = 0x333333;
    }

    platform::HeadlessHost& show(int width, int height) {
        stage = std::make_shared<platform::Stage>(width, height);
        host.emplace(t.runtime(), stage);
        return *host;
    }
    std::shared_ptr<TextField> add(double x, double y) {
        auto field = std::make_shared<TextField>();
        field->setX(x);
        field->setY(y);
        stage->addChild(field);
        return field;
    }
    // The message box's text field, laid out as it lays out a request.
    std::shared_ptr<TextField> message(double x, double y, bool multiline, const std::string& html) {
        auto field = add(x, y);
        field->setDefaultTextFormat(drawn);
        field->setStyleSheet(sheet);
        field->setAutoSize(TextField::AutoSize::Left);
        field->setMultiline(multiline);
        field->setWordWrap(multiline);
        // With word wrap, 300 is the fixed width that lines break at. Without it, 20 is just a
        // start that auto size outgrows.
        field->setWidth(multiline ? 300 : 20);
        field->setHtmlText(html);
        return field;
    }
    std::shared_ptr<TextField> input(double x, double y, double width) {
        auto field = add(x, y);
        TextFormat format;
        format.size = 14;
        format.color = 0x222222;
        field->setDefaultTextFormat(format);
        field->setType(TextField::Type::Input);
        // Auto size is not turned on for input fields, so the box keeps this size and longer text
        // has to scroll.
        field->setSize(width, 22);
        return field;
    }
    void run(const std::string& script) {
        std::string error;
        const auto parsed = platform::HeadlessScript::parse(script, error);
        // A failing ASSERT leaves this helper and not the test that called it, so the caller's own
        // checks still run afterwards.
        ASSERT_TRUE(parsed) << error;
        ASSERT_TRUE(parsed->run(*host, error)) << error;
    }

    testsupport::TestRuntime t;
    std::shared_ptr<testsupport::RecordingUrlOpener> opener =
        std::make_shared<testsupport::RecordingUrlOpener>();
    std::shared_ptr<platform::Settings> settings = std::make_shared<platform::Settings>();
    std::shared_ptr<platform::StyleSheet> sheet = std::make_shared<platform::StyleSheet>();
    TextFormat drawn;
    std::shared_ptr<platform::Stage> stage;
    // Declared last and so destroyed first, while the stage and the runtime it was built from
    // still exist.
    std::optional<platform::HeadlessHost> host;
};

}  // namespace

TEST_F(TextFieldTest, DrawsBothHeadingStylesAndBoldFromTheStyleSheet) {
    show(220, 96);
    message(4, 4, false, "<h1>Bombing saved!</h1>See it in your <b>blackbook</b>.");
    message(4, 50, false, "<h2>Load Error</h2>Connection to server failed.");
    const platform::BitmapData& frame = host->frame();
    EXPECT_TRUE(testsupport::matchesGolden(frame, "platform/text", "headings_bold"));

    // Both searches cover the whole frame, so blue below the first heading or red above the second
    // field would push the bounds past the limits checked here.
    const Ink h1 = inkOf(frame, 0x0099FF, 24), h2 = inkOf(frame, 0xFF004D, 24);
    EXPECT_GT(h1.count, 40);
    EXPECT_GT(h2.count, 40);
    EXPECT_LT(h1.bottom, 30) << "the blue heading is the first field's first line";
    EXPECT_GT(h2.top, 50);
}

TEST_F(TextFieldTest, TheMessageBoxLaysOutFromTheFieldsMeasuredSize) {
    show(320, 152);
    const std::string text =
        "<h1>Welcome dude!</h1>You can try here everything but later you should <a "
        "href='/users/sign_up'><b>register</b></a> to get all features like your blackbook. \n\nReady ? So "
        "let's go to the trains and have fun.";
    auto wrapped = message(6, 4, true, text);
    auto single = message(6, 104, false, "<h1>Login</h1>Logging in as dude ...");
    EXPECT_TRUE(testsupport::matchesGolden(host->frame(), "platform/text", "message_layout"));

    // Wrapped: the width of 300 stays and the height follows the text.
    EXPECT_EQ(wrapped->width(), 300);
    // The written breaks alone give four lines: the heading, the body, the blank line and the last
    // sentence. Five therefore means that at least one line was wrapped.
    EXPECT_GE(wrapped->numLines(), 5);
    EXPECT_LE(wrapped->textWidth(), 300 - 2 * G);
    // The text height is rounded up to a whole pixel before the gutters are added, so a fraction
    // of a pixel never cuts off the last line.
    EXPECT_EQ(wrapped->height(), std::ceil(wrapped->textHeight()) + 2 * G);
    // Single line: the width of 20 grows to the text, the left edge stays.
    EXPECT_EQ(single->width(), std::ceil(single->textWidth()) + 2 * G);
    EXPECT_GT(single->width(), 100);
    EXPECT_EQ(single->x(), 6);
    EXPECT_EQ(single->getBounds(stage.get()).x, 6);

    // The box around it is sized from those numbers; a longer text gives a larger box.
    const double before = single->width();
    // Back to the narrow width first, so the larger width below has to come from the new text and
    // cannot be left over from the old one.
    single->setWidth(20);
    single->setHtmlText("<h1>Login</h1>Logging in as a writer with a longer name ...");
    EXPECT_GT(single->width(), before);
    // Without word wrap the longer text widens the box and adds no line: the heading and the body
    // still take one each.
    EXPECT_EQ(single->numLines(), 2);

    // Turning auto size off keeps the size the box has; changing the text no longer moves it.
    single->setAutoSize(TextField::AutoSize::None);
    const double kept = single->width();
    // With auto size still on, a text this short would shrink the box.
    single->setHtmlText("<h1>Login</h1>x");
    EXPECT_EQ(single->width(), kept);
}

TEST_F(TextFieldTest, WrapsAtItsWidthAndCutsTheTextAtItsBox) {
    show(140, 60);
    auto field = add(10, 5);
    field->setDefaultTextFormat(drawn);
    field->setWordWrap(true);
    // From (10, 5) this box ends at x 130 and y 55, which are the limits for the ink below.
    field->setSize(120, 50);
    field->setText("Please confirm your account. We sent you an email with a link.");
    EXPECT_EQ(field->width(), 120);
    EXPECT_EQ(field->height(), 50);
    // textHeight() measures the whole text, including what the box cuts off.
    EXPECT_GT(field->textHeight(), 50) << "more text than the box holds";
    const platform::BitmapData& frame = host->frame();
    EXPECT_TRUE(testsupport::matchesGolden(frame, "platform/text", "wrap_clip"));
    const Ink ink = inkOf(frame, 0x333333, 60);
    EXPECT_GE(ink.left, 10);
    EXPECT_LT(ink.right, 130);
    EXPECT_LT(ink.bottom, 55) << "nothing is drawn below the box";
}

TEST_F(TextFieldTest, AClickOnALinkOpensItsAddressAndOnlyThere) {
    show(260, 30);
    auto field = add(5, 5);
    field->setDefaultTextFormat(drawn);
    field->setAutoSize(TextField::AutoSize::Left);
    // The link gets a colour of its own, so inkOf() can find where it was drawn.
    field->setHtmlText(
        "Go and <a href='/users/sign_up' target='_self'><font color='#0000ff'><b>register</b></font></a> "
        "first, dude.");
    const Ink link = inkOf(host->frame(), 0x0000FF, 60);
    // Without ink the bounds would be meaningless and the clicks below would land nowhere useful.
    ASSERT_GT(link.count, 20);
    const double midY = (link.top + link.bottom) / 2.0;

    // Two clicks near opposite corners show that the whole word reacts, not just one glyph.
    host->click(link.left + 2, midY);
    host->click(link.right - 1, link.top + 1);
    ASSERT_EQ(opener->calls.size(), 2u);
    EXPECT_EQ(opener->calls[0].address, "https://murovant.example/users/sign_up");
    EXPECT_EQ(opener->calls[0].target, "_self");

    // The words around it, a press on it released elsewhere, and a press elsewhere released on it.
    host->click(link.left - 8, midY);
    host->click(link.right + 10, midY);
    // A link opens only if press and release both land on it. Each of these two pairs has one end
    // on the link, so the count stays at two.
    host->press(link.left + 2, midY);
    host->release(link.right + 10, midY);
    host->press(link.right + 10, midY);
    host->release(link.left + 2, midY);
    EXPECT_EQ(opener->calls.size(), 2u);

    // Moving is enough to change the cursor, and it changes back as soon as the pointer is off the
    // link, although it is still over the field.
    host->move(link.left + 2, midY);
    EXPECT_EQ(stage->shownCursor(), platform::Cursor::Hand);
    host->move(link.left - 8, midY);
    EXPECT_EQ(stage->shownCursor(), platform::Cursor::Arrow);
}

TEST_F(TextFieldTest, LinksOpenOnlyAsWebAddresses) {
    show(200, 30);
    auto field = add(0, 0);
    field->setDefaultTextFormat(drawn);
    field->setSize(200, 30);
    // A scheme is matched in any letter case, and a full address reaches the opener exactly as
    // written. Only paths are joined to the website's address.
    struct Case {
        const char* href;
        const char* opened;  // null: refused
    } cases[] = {
        {"/writer/12", "https://murovant.example/writer/12"},
        {"HTTPS://soundcloud.example/track", "HTTPS://soundcloud.example/track"},
        {"javascript:alert(1)", nullptr},
        {"file:///etc/passwd", nullptr},
        {"mailto:crew@murovant.example", nullptr},
    };
    for (const Case& c : cases) {
        // Calls and log are emptied for each case, or a result from the row before could satisfy
        // the checks.
        opener->calls.clear();
        t.log().clear();
        // The words are repeated so that the fixed click at (20, 10) lands on link text whatever
        // the glyph widths are.
        field->setHtmlText(std::string("<a href='") + c.href + "' target='_blank'>link link link</a>");
        host->click(20, 10);
        if (c.opened) {
            ASSERT_EQ(opener->calls.size(), 1u) << c.href;
            EXPECT_EQ(opener->calls[0].address, c.opened);
            EXPECT_EQ(opener->calls[0].target, "_blank");
        } else {
            EXPECT_TRUE(opener->calls.empty()) << c.href;
            // A refused link does nothing on screen, so the error in the log is the one sign of
            // why.
            EXPECT_TRUE(t.log().contains("only http and https addresses are opened", Level::Error,
                                         "platform.text::TextField"))
                << c.href;
        }
    }

    // Without the website's address a relative link has nowhere to go.
    settings->set("urls.website", "");
    opener->calls.clear();
    field->setHtmlText("<a href='/users/sign_up'>register register</a>");
    host->click(20, 10);
    EXPECT_TRUE(opener->calls.empty());
    EXPECT_TRUE(t.log().contains("no website address", Level::Error, "platform.text::TextField"));
}

TEST_F(TextFieldTest, InputFieldsTakeTypedTextBackspacePasswordsAndTheirMaximumLength) {
    show(150, 90);
    auto name = input(5, 5, 140);
    auto password = input(5, 34, 140);
    password->setDisplayAsPassword(true);
    auto limited = input(5, 63, 140);
    limited->setMaxChars(6);
    int changes = 0;
    name->addEventListener(Event::CHANGE, [&](Event&) { ++changes; });

    // The clicks hit the middle of each field: they start at y 5, 34 and 63 and are 22 high, which
    // gives 16, 45 and 74. Each click moves the focus, so the typing after it goes to that field.
    run("click 20 16\n"
        "type dudes\n"
        "key Backspace down\nkey Backspace up\n"
        "click 20 45\n"
        "type s3cr3t\n"
        "click 20 74\n"
        "type abc\ntype defgh\n");
    EXPECT_EQ(name->text(), "dude");
    // A whole "type" line arrives as one piece of text, so five letters raise a single CHANGE.
    EXPECT_EQ(changes, 2) << "the typed text, then the backspace";
    EXPECT_EQ(password->text(), "s3cr3t");
    EXPECT_EQ(password->dumpText(), "******");
    // After "abc" three places are left, so "def" is taken from the second text and the rest is
    // dropped.
    EXPECT_EQ(limited->text(), "abcdef");
    EXPECT_EQ(stage->focus(), limited.get());
    EXPECT_TRUE(testsupport::matchesGolden(host->frame(), "platform/text", "input_fields"));

    // Secrets stay out of tree dumps and out of the log.
    const std::string dump = platform::TreeDump::of(*stage);
    EXPECT_NE(dump.find("******"), std::string::npos);
    EXPECT_EQ(dump.find("s3cr3t"), std::string::npos);
    EXPECT_FALSE(t.log().contains("s3cr3t"));
}

TEST_F(TextFieldTest, TheMaximumLengthCountsCharactersNotBytes) {
    show(150, 30);
    auto field = input(5, 5, 140);
    field->setMaxChars(3);
    int changes = 0;
    field->addEventListener(Event::CHANGE, [&](Event&) { ++changes; });
    stage->setFocus(field.get());
    // Two characters but four bytes in UTF-8: a limit counted in bytes would already cut this
    // text.
    stage->keyboard().text("éü");
    // One place is left, so the first character goes in and the other two are dropped. That is
    // still a change, the second one.
    stage->keyboard().text("ß€z");
    EXPECT_EQ(field->text(), "éüß");
    // The key text counts as handled even though nothing was inserted, and no CHANGE is raised for
    // it.
    EXPECT_TRUE(stage->keyboard().text("x")) << "a full field still takes the text";
    EXPECT_EQ(changes, 2);

    field->setText("a longer text");  // code is not limited
    EXPECT_EQ(field->text(), "a longer text");
    EXPECT_EQ(changes, 2) << "only typing counts as a change";
}

TEST_F(TextFieldTest, EditingKeysMoveTheCaretAndDeleteAroundIt) {
    show(150, 60);
    auto field = input(5, 5, 140);
    stage->setFocus(field.get());
    auto key = [&](const char* name) {
        host->key(name, true);
        host->key(name, false);
    };
    host->type("abc");
    key("Home");
    key("Delete");
    EXPECT_EQ(field->text(), "bc");
    key("End");
    key("Left");
    host->type("X");
    EXPECT_EQ(field->text(), "bXc");
    EXPECT_EQ(field->caretIndex(), 2u);
    // The first Right reaches the end and the second has nowhere to go. Delete finds nothing after
    // the caret, so only Backspace removes a character, the "c".
    key("Right");
    key("Right");
    key("Delete");
    key("Backspace");
    EXPECT_EQ(field->text(), "bX");
    // The same limit at the front: Backspace and Left do nothing at index 0.
    key("Home");
    key("Backspace");
    key("Left");
    EXPECT_EQ(field->text(), "bX");
    EXPECT_EQ(field->caretIndex(), 0u);

    // Line breaks and other controls: only a multi-line field makes lines.
    key("Enter");
    // The tab, the line break and the delete character are dropped one by one, and the "q" between
    // them is still inserted at the caret.
    host->type("\tq\n\x7f");
    EXPECT_EQ(field->text(), "qbX");
    field->setMultiline(true);
    key("Enter");
    // "\r\n" makes one break, not two. With the break from Enter that gives three lines.
    host->type("r\r\ns");
    EXPECT_EQ(field->text(), "q\nr\nsbX");
    EXPECT_EQ(field->numLines(), 3);

    // A press puts the caret at the nearest character boundary.
    field->setText("wwww");
    // The position of the boundary between the second and the third letter. A press one pixel past
    // it is still nearest to it, so the caret goes to 2.
    const double wide = field->layout().caretX(2);
    host->click(field->x() + wide + 1, field->y() + 10);
    EXPECT_EQ(field->caretIndex(), 2u);
    // Near the right edge and far past the last letter, where the nearest boundary is the end of
    // the text.
    host->click(field->x() + 139, field->y() + 10);
    EXPECT_EQ(field->caretIndex(), 4u);
}

TEST_F(TextFieldTest, TheCaretBlinksOnlyInTheFocusedInputField) {
    show(60, 30);
    auto field = input(5, 4, 50);
    // The field stays empty, so any ink in its text colour is the caret.
    const auto caretInk = [&] { return inkOf(host->frame(), 0x222222, 60).count; };
    EXPECT_EQ(caretInk(), 0);

    host->click(20, 10);
    ASSERT_EQ(stage->focus(), field.get());
    const int shown = caretInk();
    EXPECT_GE(shown, 14) << "a line as high as the text";
    // One millisecond past the blink time, so the caret is surely in its hidden phase.
    host->wait(TextField::CARET_BLINK_MS + 1);
    EXPECT_EQ(caretInk(), 0);
    // There is no text to move through, yet the key starts the blinking over with the caret shown.
    host->key("Right", true);
    EXPECT_EQ(caretInk(), shown) << "each key shows the caret at once";
    // Two blink times are one full round, hidden and shown again.
    host->wait(2 * TextField::CARET_BLINK_MS);
    EXPECT_EQ(caretInk(), shown);

    // The caret hides while the window is inactive and is back at once on return, with no new
    // click needed.
    stage->keyboard().windowFocus(false);
    EXPECT_EQ(caretInk(), 0);
    stage->keyboard().windowFocus(true);
    EXPECT_EQ(caretInk(), shown);

    // A press on the stage takes the focus away, and a plain text field never takes it.
    host->click(58, 28);
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(caretInk(), 0);
    // The same click that gave the input field the focus earlier now leaves the stage without any.
    field->setType(TextField::Type::Dynamic);
    host->click(20, 10);
    EXPECT_EQ(stage->focus(), nullptr);
}

TEST_F(TextFieldTest, ASingleLineInputScrollsToKeepTheCaretInside) {
    show(80, 30);
    auto field = input(5, 4, 60);
    stage->setFocus(field.get());
    host->type("writer.name@murovant.example");
    EXPECT_GT(field->scrollH(), 0);
    const auto& l = field->layout();
    // Caret positions are measured in the unscrolled text, so taking off the scroll gives the
    // place inside the box. It has to stay left of the right gutter.
    EXPECT_LE(l.caretX(field->caretIndex()) - field->scrollH(), 60 - G);
    EXPECT_TRUE(testsupport::matchesGolden(host->frame(), "platform/text", "input_scrolled"));

    host->key("Home", true);
    EXPECT_EQ(field->scrollH(), 0);
    host->key("End", true);
    // More presses than the text has characters: the extra ones must do nothing, and the scroll
    // has to return to 0 as the text shrinks.
    for (int i = 0; i < 40; ++i)
        host->key("Backspace", true);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->scrollH(), 0);
}

TEST_F(TextFieldTest, StylesFollowTheSettersInAnyOrder) {
    auto field = std::make_shared<TextField>();
    // The markup is set before the sheet and the default format, so both setters have to restyle
    // text that is already there. The field needs no stage for this.
    field->setHtmlText("<h1>Load Spot</h1>It will take few moments ...");
    EXPECT_EQ(field->text(), "Load Spot\nIt will take few moments ...");
    EXPECT_EQ(field->dumpText(), field->text());
    // A copy of the number, so it still holds the old height after the setters below change the
    // layout.
    const double plainHeading = field->layout().lines()[0].height();
    field->setStyleSheet(sheet);
    field->setDefaultTextFormat(drawn);
    const auto& l = field->layout();
    EXPECT_GT(l.lines()[0].height(), plainHeading) << "the sheet's 14 px heading";
    EXPECT_EQ(l.lines()[0].leading, 10);
    // Each glyph holds an index into formats(). The last glyph belongs to the body, so this shows
    // the default format and not the heading's.
    EXPECT_EQ(l.formats()[l.glyphs().back().format].format.color, 0x333333u) << "the body's default format";
    EXPECT_EQ(field->htmlText(), "<h1>Load Spot</h1>It will take few moments ...");

    field->setText("a < b\r\nc");
    EXPECT_EQ(field->text(), "a < b\nc");
    // Plain text has no markup, so htmlText() gives it escaped, and setting that as HTML would
    // show the same characters.
    EXPECT_EQ(field->htmlText(), "a &lt; b\nc");
}

TEST(TextFieldWithoutFonts, KeepsItsSizesDrawsNothingAndSaysSo) {
    // This runtime gets no fonts, which is why the test does not use the fixture.
    testsupport::TestRuntime t;
    TextField field;
    field.setAutoSize(TextField::AutoSize::Left);
    field.setText("Load Spot");
    // The height still follows from the font size when no glyph can be laid out, so a layout built
    // on it does not collapse.
    EXPECT_GT(field.height(), 12);
    EXPECT_TRUE(field.layout().glyphs().empty());
    // An empty picture is still a picture: the bitmap exists although no glyph was drawn on it.
    ASSERT_NE(field.picture().bitmap, nullptr);
    EXPECT_TRUE(t.log().contains("the runtime has no fonts", Level::Warn, "platform.text::TextField"));
}
