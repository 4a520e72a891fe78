/*
 * Checks the headless host's scripts and the text dump of a display tree. A script is parsed as a
 * whole first, where a mistake yields an error with its line number, and is then run against a
 * host, where its commands feed the stage's input, move the manual clock and write screenshots.
 * The dump tests compare one tree's listing in full and look objects up by their dotted path.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/host/headless/HeadlessScript.h"
#include "platform/host/headless/TreeDump.h"
#include "platform/render/ImageDecoder.h"
#include "tests/support/TestRuntime.h"

using platform::HeadlessHost;
using platform::HeadlessScript;
using platform::MouseEvent;

namespace {

// A text field stand-in: shows a text.
class Label : public platform::Sprite {
public:
    // The tab and the line break would split a row of the dump, so they must come out escaped.
    std::string dumpText() const override { return "two\tlines\nhere"; }
};

// Binary mode keeps the bytes unchanged; a file that can't be opened gives an empty vector.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(HeadlessScript, RefusesMistakesWithTheirLineBeforeRunningAnything) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump 1 2", "line 1: unknown command \"jump\""},
        {"# fine\n\nclick 10", "line 3: click needs 2 numbers"},
        {"move 1 two", "line 1: \"two\" is not a number"},
        {"wait -5", "line 1: a time can't be negative"},
        {"drag 0 0 10 10 -1", "line 1: a time can't be negative"},
        {"resize 800 0", "line 1: resize needs a width and height of 1 to 16384 pixels"},
        {"resize 80.5 60", "line 1: resize needs a width and height of 1 to 16384 pixels"},
        {"key Space sideways", "line 1: key needs a NAME and down or up"},
        {"screenshot", "line 1: screenshot needs a file"},
        {"wait nan", "line 1: \"nan\" is not a number"},
    };
    for (const auto& [script, expected] : cases) {
        std::string error;
        EXPECT_FALSE(HeadlessScript::parse(script, error)) << script;
        EXPECT_EQ(error, expected) << script;
    }
    std::string error;
    // Leading spaces, a Windows line end and trailing blanks are all accepted. The text of type
    // keeps its inner space but loses the trailing one.
    const auto ok =
        HeadlessScript::parse("  wait 100\r\nkey Space down\ntype hello world \ndrag 1 2 3 4 50\n", error);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(ok->commands().size(), 4u);
    EXPECT_EQ(ok->commands()[2].text, "hello world");
    EXPECT_TRUE(ok->commands()[1].down);
}

TEST(HeadlessScript, DrivesThePointerOnTheManualClockAndTakesScreenshots) {
    testsupport::TestRuntime t;
    auto stage = std::make_shared<platform::Stage>(120, 80);
    HeadlessHost host(t.runtime(), stage);
    auto pad = std::make_shared<platform::Sprite>();
    pad->graphics().beginFill(0x0000FF);
    pad->graphics().drawRect(0, 0, 60, 40);
    pad->graphics().endFill();
    stage->addChild(pad);
    std::vector<std::string> seen;
    for (const char* type :
         {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP, MouseEvent::CLICK})
        pad->addEventListener<MouseEvent>(type, [&](MouseEvent& e) {
            // The casts cut off fractions, so a move at 116.67 ms is logged as 116.
            seen.push_back(e.type() + " " + std::to_string(int(e.stageX())) + " @" +
                           std::to_string(int(t.loop().now())));
        });

    const auto shot = t.tempDir() / "shot.png";
    std::string error;
    const auto script = HeadlessScript::parse(
        "click 5 5\nwait 100\ndrag 10 10 40 10 50\nresize 100 50\n"
        "key Z down\ntype writer\nscreenshot " +
            shot.string(),
        error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(script->run(host, error)) << error;
    // The click takes no time and the wait brings the clock to 100. The drag of 50 ms then moves
    // once per 60 Hz frame, at 116.67, 133.33 and 150, covering 30 pixels in three steps of 10,
    // and releases at its last point.
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseDown 5 @0", "mouseUp 5 @0", "click 5 @0",
                                              "mouseDown 10 @100", "mouseMove 20 @116", "mouseMove 30 @133",
                                              "mouseMove 40 @150", "mouseUp 40 @150", "click 40 @150"}));
    const auto picture = platform::ImageDecoder::decode(readBytes(shot));
    ASSERT_TRUE(picture.bitmap) << picture.error;
    EXPECT_EQ(picture.bitmap->width(), 100);
    EXPECT_EQ(picture.bitmap->height(), 50);
    EXPECT_EQ(picture.bitmap->getPixel32(10, 10), 0xFF0000FFu);
    // The point lies outside the 60 x 40 pad, so it shows the stage's background, opaque white.
    // Pixels read as alpha, red, green, blue.
    EXPECT_EQ(picture.bitmap->getPixel32(80, 45), 0xFFFFFFFFu);

    const auto failing =
        HeadlessScript::parse("wait 10\nscreenshot " + (t.tempDir() / "no/such/dir.png").string(), error);
    ASSERT_TRUE(failing);
    EXPECT_FALSE(failing->run(host, error));
    // rfind with position 0 can match at the start alone, so this tests the prefix and leaves out
    // the path, which differs between runs.
    EXPECT_EQ(error.rfind("line 2: can't write", 0), 0u) << error;
}

TEST(TreeDump, ListsEveryObjectWithItsFieldsAndFindsThemByPath) {
    testsupport::TestRuntime t;
    auto stage = std::make_shared<platform::Stage>(800, 480);
    auto main = std::make_shared<platform::Sprite>();
    main->setName("main");
    stage->addChild(main);
    auto clip = std::make_shared<platform::MovieClip>();
    clip->setName("bg");
    clip->setSymbolName("Background_design");
    clip->setTotalFrames(3);
    clip->gotoAndStop(2);
    clip->setAlpha(0.5);
    clip->setVisible(false);
    auto shape = std::make_shared<platform::Shape>();
    shape->setName("box");
    shape->graphics().beginFill(0);
    shape->graphics().drawRect(0, 0, 10, 4);
    shape->setX(2.5);
    clip->addChild(shape);
    main->addChild(clip);
    auto label = std::make_shared<Label>();
    label->setName("title");
    main->addChild(label);
    // The columns are path, type, visible, alpha, x, y, width, height, current frame and text,
    // split by tabs. The symbol name replaces the class name for bg, and the frame is empty for
    // objects that are no movie clip. Hidden objects are listed too and still count in their
    // parents' size.
    EXPECT_EQ(platform::TreeDump::of(*stage),
              "stage\tStage\ttrue\t1\t0\t0\t10\t4\t\t\n"
              "stage.main\tSprite\ttrue\t1\t0\t0\t10\t4\t\t\n"
              "stage.main.bg\tBackground_design\tfalse\t0.5\t0\t0\t10\t4\t2\t\n"
              "stage.main.bg.box\tShape\ttrue\t1\t2.5\t0\t10\t4\t\t\n"
              "stage.main.title\tLabel\ttrue\t1\t0\t0\t0\t0\t\ttwo\\tlines\\nhere\n");
    EXPECT_EQ(platform::TreeDump::find(*stage, "stage.main.bg.box"), shape.get());
    EXPECT_EQ(platform::TreeDump::find(*stage, "stage"), stage.get());
    EXPECT_EQ(platform::TreeDump::find(*stage, "stage.main.nothing"), nullptr);
    // A path has to start at the root's own name.
    EXPECT_EQ(platform::TreeDump::find(*stage, "main.bg"), nullptr);
}
