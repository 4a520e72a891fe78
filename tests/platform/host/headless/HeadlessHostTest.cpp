/*
 * Tests the host that runs without a window: scripts are parsed, then run against a stage on a
 * manually advanced clock. Parsing reports mistakes of form with a line number, while running
 * reports what the stage doesn't fulfil. Tree dumps and path patterns name objects in the display
 * tree, and the script's click and expect commands use such paths. The last tests add real file
 * loading and a local HTTP server, where program time and real time have to be kept apart.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/assets/PictureLoader.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/host/headless/HeadlessScript.h"
#include "platform/host/headless/TreeDump.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/PngEncoder.h"
#include "platform/text/TextField.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/TestRuntime.h"

using platform::HeadlessHost;
using platform::HeadlessScript;
using platform::MouseEvent;

namespace {

// A text field stand-in: shows a text.
class Label : public platform::Sprite {
public:
    // The raw tab and line break would split a dump's row, which is why the expected dump has them
    // as \\t and \\n.
    std::string dumpText() const override { return "two\tlines\nhere"; }
};

// Opened as binary so that no byte is translated. A file that can't be opened gives an empty
// vector.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Parsing alone has to find these mistakes; no host or stage exists here.
TEST(HeadlessScript, RefusesMistakesWithTheirLineBeforeRunningAnything) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump 1 2", "line 1: unknown command \"jump\""},
        {"# fine\n\nclick 10", "line 3: click needs X Y or a PATH"},
        {"down 10", "line 1: down needs 2 numbers"},
        {"move 1 two", "line 1: \"two\" is not a number"},
        {"wait -5", "line 1: a time can't be negative"},
        {"drag 0 0 10 10 -1", "line 1: a time can't be negative"},
        {"resize 800 0", "line 1: resize needs a width and height of 1 to 16384 pixels"},
        {"resize 80.5 60", "line 1: resize needs a width and height of 1 to 16384 pixels"},
        {"key Space sideways", "line 1: key needs a NAME and down or up"},
        {"screenshot", "line 1: screenshot needs a file"},
        {"wait nan", "line 1: \"nan\" is not a number"},
        {"settle 100", "line 1: settle takes nothing after it"},
        {"press Backspace 0", "line 1: press needs a COUNT of 1 to 1000"},
        {"press Backspace 2 3", "line 1: press needs a NAME and at most a COUNT"},
        {"press Nothing", "line 1: unknown key \"Nothing\""},
        {"dump", "line 1: dump needs a file"},
        {"expect **.menu",
         "line 1: expect needs a PATH and shown, hidden, absent, text, contains, picture, "
         "frame or count"},
        {"expect **.menu visible",
         "line 1: expect needs a PATH and shown, hidden, absent, text, contains, "
         "picture, frame or count"},
        {"expect **.menu shown now", "line 1: expect shown takes nothing after it"},
        {"expect **.menu count many", "line 1: expect count needs a whole number"},
        {"expect **.menu contains", "line 1: expect contains needs a text"},
        {"click menu.button extra", "line 1: click needs X Y or a PATH"},
    };
    for (const auto& [script, expected] : cases) {
        std::string error;
        EXPECT_FALSE(HeadlessScript::parse(script, error)) << script;
        EXPECT_EQ(error, expected) << script;
    }
    std::string error;
    // Covers leading spaces, a carriage return before the line break and a trailing space; the
    // typed text keeps its inner space but loses the last one.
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
            // The time is cut to whole milliseconds: the second frame of a drag begun at 100 is at
            // 133.33 and logged as 133.
            seen.push_back(e.type() + " " + std::to_string(int(e.stageX())) + " @" +
                           std::to_string(int(t.loop().now())));
        });

    const auto shot = t.tempDir() / "shot.png";
    std::string error;
    // The drag covers 30 pixels in 50 ms, which is three frames of 16.67 ms, so it moves 10 pixels
    // a frame: 20, 30, 40. It stays on the 60-wide pad, so its release also makes a click.
    const auto script = HeadlessScript::parse(
        "click 5 5\nwait 100\ndrag 10 10 40 10 50\nresize 100 50\n"
        "key Z down\ntype writer\nscreenshot " +
            shot.string(),
        error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(script->run(host, error)) << error;
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseDown 5 @0", "mouseUp 5 @0", "click 5 @0",
                                              "mouseDown 10 @100", "mouseMove 20 @116", "mouseMove 30 @133",
                                              "mouseMove 40 @150", "mouseUp 40 @150", "click 40 @150"}));
    const auto picture = platform::ImageDecoder::decode(readBytes(shot));
    ASSERT_TRUE(picture.bitmap) << picture.error;
    // The picture has the size set by the resize command, not the stage's first 120 x 80.
    EXPECT_EQ(picture.bitmap->width(), 100);
    EXPECT_EQ(picture.bitmap->height(), 50);
    EXPECT_EQ(picture.bitmap->getPixel32(10, 10), 0xFF0000FFu);
    // This point is outside the pad, where the screenshot shows opaque white.
    EXPECT_EQ(picture.bitmap->getPixel32(80, 45), 0xFFFFFFFFu);

    const auto failing =
        HeadlessScript::parse("wait 10\nscreenshot " + (t.tempDir() / "no/such/dir.png").string(), error);
    // A folder that doesn't exist is no parse mistake; it shows only when the file is to be
    // written.
    ASSERT_TRUE(failing);
    EXPECT_FALSE(failing->run(host, error));
    // rfind from position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the message, with its path, open.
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
    // The symbol name appears in the dump's type column in place of the class, while the path
    // still uses the name "bg".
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
    // The columns are path, type, visible, alpha, x, y, width, height, frame and text. The frame
    // is empty for anything but a clip, and parents come before their children. The hidden clip is
    // still listed, and its 10 x 4 size counts for its ancestors. The box's offset of 2.5 shows in
    // its x but not in their width.
    EXPECT_EQ(platform::TreeDump::of(*stage),
              "stage\tStage\ttrue\t1\t0\t0\t10\t4\t\t\n"
              "stage.main\tSprite\ttrue\t1\t0\t0\t10\t4\t\t\n"
              "stage.main.bg\tBackground_design\tfalse\t0.5\t0\t0\t10\t4\t2\t\n"
              "stage.main.bg.box\tShape\ttrue\t1\t2.5\t0\t10\t4\t\t\n"
              "stage.main.title\tLabel\ttrue\t1\t0\t0\t0\t0\t\ttwo\\tlines\\nhere\n");
    EXPECT_EQ(platform::TreeDump::find(*stage, "stage.main.bg.box"), shape.get());
    EXPECT_EQ(platform::TreeDump::find(*stage, "stage"), stage.get());
    EXPECT_EQ(platform::TreeDump::find(*stage, "stage.main.nothing"), nullptr);
    // A plain path has to start at the root; it isn't searched for further down.
    EXPECT_EQ(platform::TreeDump::find(*stage, "main.bg"), nullptr);
}

TEST(TreeDump, PatternsNameObjectsWithoutTheirRunningNumbers) {
    testsupport::TestRuntime t;
    auto stage = std::make_shared<platform::Stage>(800, 480);
    auto layer = std::make_shared<platform::Sprite>();  // unnamed: "instanceN"
    stage->addChild(layer);
    std::vector<std::shared_ptr<platform::Sprite>> cells;
    // Two cells share a name on purpose, so that one path can name several objects.
    for (const char* name : {"cell", "cell", "other"}) {
        auto cell = std::make_shared<platform::Sprite>();
        cell->setName(name);
        auto image = std::make_shared<platform::Sprite>();
        image->setName("image");
        cell->addChild(image);
        layer->addChild(cell);
        cells.push_back(cell);
    }
    using platform::TreeDump;
    // A "*" stands for one step of any name, here the unnamed layer.
    EXPECT_EQ(TreeDump::findAll(*stage, "stage.*.cell").size(), 2u);
    // With several matches, find gives the first in tree order.
    EXPECT_EQ(TreeDump::find(*stage, "**.cell"), cells[0].get());
    EXPECT_EQ(TreeDump::findAll(*stage, "**.image").size(), 3u);
    // "**" spans the steps between the stage and "other", which is just the layer here.
    EXPECT_EQ(TreeDump::findAll(*stage, "stage.**.other.image").size(), 1u);
    // That is the stage, the layer, three cells and three images.
    EXPECT_EQ(TreeDump::findAll(*stage, "**").size(), 8u) << "the root and everything under it";
    // Without a wildcard for the layer the path skips a level, so it matches nothing.
    EXPECT_TRUE(TreeDump::findAll(*stage, "stage.cell").empty());
    // The layer's generated name is read from the object, as its number can differ from run to
    // run.
    EXPECT_EQ(TreeDump::pathOf(*cells[2]->getChildAt(0)), "stage." + layer->name() + ".other.image");

    EXPECT_TRUE(TreeDump::isShown(*cells[0]));
    layer->setAlpha(0);
    EXPECT_FALSE(TreeDump::isShown(*cells[0])) << "a transparent ancestor hides it";
    layer->setAlpha(1);
    cells[0]->setVisible(false);
    // The image is itself visible; its hidden parent is what keeps it from being shown.
    EXPECT_FALSE(TreeDump::isShown(*cells[0]->getChildAt(0)));
    layer->removeChild(cells[1]);
    EXPECT_FALSE(TreeDump::isShown(*cells[1])) << "off the stage";
}

// One script runs through the commands that succeed, then short scripts each fail in one way on
// the same stage.
TEST(HeadlessScript, ClicksByPathAndChecksWhatTheStageShows) {
    testsupport::TestRuntime t;
    auto stage = std::make_shared<platform::Stage>(200, 100);
    HeadlessHost host(t.runtime(), stage);
    auto menu = std::make_shared<platform::Sprite>();
    menu->setName("menu");
    stage->addChild(menu);
    auto button = std::make_shared<platform::Sprite>();
    button->setName("okBtn");
    button->graphics().beginFill(0xFF0000);
    button->graphics().drawRect(0, 0, 40, 20);
    button->graphics().endFill();
    button->setX(100);
    button->setY(50);
    menu->addChild(button);
    auto label = std::make_shared<platform::TextField>();
    label->setName("label");
    // The line break lets the script's text check show that \\n in a script stands for one.
    label->setText("Page 1 / 2\nnext");
    menu->addChild(label);
    auto hidden = std::make_shared<platform::Sprite>();
    hidden->setName("hiddenBtn");
    hidden->setVisible(false);
    menu->addChild(hidden);
    std::vector<std::pair<double, double>> clicks;
    button->addEventListener<MouseEvent>(MouseEvent::CLICK,
                                         [&](MouseEvent& e) { clicks.emplace_back(e.stageX(), e.stageY()); });
    int keys = 0;
    stage->addEventListener(platform::KeyboardEvent::KEY_DOWN, [&](platform::Event&) { ++keys; });
    // Releases add 100 and presses 1, so a single number holds both counts: 4 + 4 x 100 = 404 for
    // three Backspaces and one Left.
    stage->addEventListener(platform::KeyboardEvent::KEY_UP, [&](platform::Event&) { keys += 100; });
    const auto dump = t.tempDir() / "dump.txt";
    std::string error;
    // "**Btn" counts 0 although okBtn and hiddenBtn exist, since a wildcard stands for whole names
    // and not for part of one. "stage.menu.*" counts 3 because hidden objects are included.
    const auto script = HeadlessScript::parse(
        "press Backspace 3\npress Left\nclick **.okBtn\nexpect **.okBtn shown\nexpect **.hiddenBtn "
        "hidden\nexpect **.nothing absent\n"
        "expect **.label text Page 1 / 2\\nnext\nexpect **.label contains 1 / 2\nexpect **Btn count 0\n"
        "expect stage.menu.* count 3\nsettle\ndump " +
            dump.string(),
        error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(script->run(host, error)) << error;
    // A click by path lands in the object's middle: 100 + 40 / 2 and 50 + 20 / 2.
    EXPECT_EQ(clicks, (std::vector<std::pair<double, double>>{{120, 60}}));
    EXPECT_EQ(keys, 404) << "four presses, each down and up";
    // The dump is the script's last command, so the stage is still as it was when the file was
    // written and can be dumped again to compare.
    EXPECT_EQ(testsupport::readFile(dump), platform::TreeDump::of(*stage));

    // These scripts are well formed and fail only when run. Hidden and absent are kept apart: a
    // path that names nothing fails "hidden", and an object that is there fails "absent" even if
    // it could be hidden.
    const std::pair<const char*, const char*> failing[] = {
        {"click **.hiddenBtn", "line 1: click: stage.menu.hiddenBtn is not shown"},
        {"click **.nothing", "line 1: click: nothing at **.nothing"},
        {"expect **.hiddenBtn shown", "line 1: expect **.hiddenBtn shown: stage.menu.hiddenBtn is not shown"},
        {"expect **.okBtn hidden", "line 1: expect **.okBtn hidden: stage.menu.okBtn is shown"},
        {"expect **.nothing hidden", "line 1: expect **.nothing hidden: the path names nothing"},
        {"expect **.okBtn absent", "line 1: expect **.okBtn absent: stage.menu.okBtn is there"},
        {"expect **.label text Page 1 / 2",
         "line 1: expect **.label text Page 1 / 2: stage.menu.label reads \"Page 1 / 2\\nnext\""},
        {"expect **.label contains Page 2",
         "line 1: expect **.label contains Page 2: stage.menu.label reads "
         "\"Page 1 / 2\\nnext\""},
        {"expect stage.menu.* count 2", "line 1: expect stage.menu.* count 2: the path names 3"},
        {"expect **.okBtn frame 1", "line 1: expect **.okBtn frame 1: stage.menu.okBtn is no clip"},
        {"expect **.okBtn picture",
         "line 1: expect **.okBtn picture: stage.menu.okBtn shows no loaded picture"},
        {"wait 10\ndump /no/such/folder/dump.txt", "line 2: can't write the dump /no/such/folder/dump.txt"},
    };
    for (const auto& [text, expected] : failing) {
        const auto wrong = HeadlessScript::parse(text, error);
        // Each must parse, or the failure below would not come from running it.
        ASSERT_TRUE(wrong) << error;
        EXPECT_FALSE(wrong->run(host, error)) << text;
        EXPECT_EQ(error, expected);
    }
}

TEST(HeadlessScript, APictureCountsWhenItsLoaderIsShownAndHoldsPixels) {
    testsupport::TestRuntime t;
    auto sources = std::make_shared<platform::AssetSources>();
    // The source serves the temporary folder, where the two pictures are saved below, so the
    // loader can ask for them by bare file name.
    sources->setContent(std::make_shared<platform::ContentFolderSource>(t.tempDir(), t.loop()));
    t.runtime().provide(sources);
    auto stage = std::make_shared<platform::Stage>(200, 100);
    HeadlessHost host(t.runtime(), stage);
    auto cell = std::make_shared<platform::Sprite>();
    cell->setName("cell");
    stage->addChild(cell);
    auto loader = std::make_shared<platform::PictureLoader>();
    cell->addChild(loader);
    std::string error;
    // The path names the cell, while the picture is in the loader beneath it. The script is parsed
    // once and run again after each change to the stage.
    const auto check = HeadlessScript::parse("expect **.cell picture", error);
    ASSERT_TRUE(check) << error;
    EXPECT_FALSE(check->run(host, error)) << "nothing loaded";

    // The first colour has alpha 0 in all its pixels; the second is green with alpha 0x80, so a
    // partly transparent picture is enough to count.
    for (const auto& [name, colour] :
         {std::pair{"clear.png", 0x00000000u}, std::pair{"painted.png", 0x8000FF00u}}) {
        ASSERT_TRUE(platform::PngEncoder::save(platform::BitmapData(4, 4, colour), t.tempDir() / name, error))
            << error;
    }
    loader->load("clear.png");
    // Loading finishes on the loop, so the clock has to run a little before the content is there.
    host.wait(10);
    // Makes sure the picture did arrive, so that the next check fails for its clear pixels and not
    // for a missing picture.
    ASSERT_TRUE(loader->content());
    EXPECT_FALSE(check->run(host, error)) << "only transparent pixels";
    loader->load("painted.png");
    host.wait(10);
    EXPECT_TRUE(check->run(host, error)) << error;
    cell->setAlpha(0);
    // The picture is still loaded, but the cell's alpha of 0 hides everything under it.
    EXPECT_FALSE(check->run(host, error)) << "not shown";
}

// Two times run here: program time, which the host advances, and the real time a server takes to
// answer. With the wait on, program time stands still while a request is outstanding.
TEST(HeadlessHost, TheNetworkWaitHoldsTheClockUntilEveryRequestIsAnswered) {
    testsupport::TestRuntime t;
    testsupport::CommunityTestServer server;
    ASSERT_TRUE(server.start());
    testsupport::HttpTestClient http{t};
    HeadlessHost host(t.runtime(), std::make_shared<platform::Stage>(100, 100));
    // The bound of 30000 ms is real time, ample for the 150 ms delay below.
    host.setNetwork(&http.client(), 30000);
    host.setNetworkWait(true);

    // A request that takes real time, and one more that its answer starts, at program time 0; a timer
    // at 500 ms asks again. Each answer arrives at the program time it was asked at.
    std::vector<std::string> answers;
    std::vector<platform::HttpCall> calls;
    // Sends a request and logs its label, status and the program time of its answer. The optional
    // follow-up runs inside the answer's callback, so a request it starts is sent before the
    // program goes on.
    const auto ask = [&](const char* what, std::function<void()> then = nullptr) {
        calls.push_back(http.client().send(platform::HttpRequest::get(server.url("/api/v2/bombings.json")),
                                           [&answers, &t, what, then](const platform::HttpResult& r) {
                                               answers.push_back(std::string(what) + " " +
                                                                 std::to_string(r.status) + " @" +
                                                                 std::to_string(int(t.loop().now())));
                                               if (then) then();
                                           }));
    };
    // Only the next gallery request is delayed. Its answer still logs time 0, which shows that the
    // clock stood still for those 150 ms.
    server.failNext(server::ServerEndpoint::Gallery, testsupport::ServerFault::delay(150));
    ask("first", [&] { ask("second"); });
    t.loop().callLater(500, [&] { ask("third"); });
    // The clock holds at 0 for the first and second answers, runs to 500 where the timer asks for
    // the third, holds again, then runs on to 1000.
    host.wait(1000);
    EXPECT_EQ(t.loop().now(), 1000);
    EXPECT_EQ(answers, (std::vector<std::string>{"first 200 @0", "second 200 @0", "third 200 @500"}));
    EXPECT_TRUE(host.networkFailure().empty());

    // A hold reaches its bound: the failure names what is outstanding, and time goes on without holds.
    host.setNetwork(&http.client(), 100);
    // This request gets no answer until releaseHeld is called, so the wait has to run into its
    // bound of 100 ms.
    server.failNext(server::ServerEndpoint::Gallery, testsupport::ServerFault::held());
    ask("held");
    host.wait(1000);
    // The wait began at 1000 and still covers its full 1000 ms after giving up on the answer.
    EXPECT_EQ(t.loop().now(), 2000);
    EXPECT_NE(host.networkFailure().find("no answer within 100 ms of real time (program time 1000 ms); still "
                                         "outstanding: GET /api/v2/bombings.json"),
              std::string::npos)
        << host.networkFailure();
    const std::string failure = host.networkFailure();
    // The request is still outstanding, but this wait doesn't replace the recorded failure. It
    // brings program time to 3000.
    host.wait(1000);
    EXPECT_EQ(host.networkFailure(), failure) << "the first failure stays";
    server.releaseHeld();

    // settle alone holds without moving the clock; a script stops at it.
    std::string error;
    const auto script = HeadlessScript::parse("settle\nwait 10", error);
    ASSERT_TRUE(script) << error;
    // This host never turns the network wait on, so only the settle command makes it hold.
    HeadlessHost plain(t.runtime(), std::make_shared<platform::Stage>(100, 100));
    plain.setNetwork(&http.client(), 100);
    server.failNext(server::ServerEndpoint::Gallery, testsupport::ServerFault::held());
    calls.clear();
    ask("again");
    EXPECT_FALSE(script->run(plain, error));
    EXPECT_NE(error.find("line 1: no answer within 100 ms"), std::string::npos) << error;
    server.releaseHeld();
    // With the answer let go, the same host can settle. The time logged below is still 3000, so
    // neither the failed nor the successful settle moved the clock.
    EXPECT_TRUE(plain.settle(error)) << error;
    EXPECT_EQ(answers.back(), "again 200 @3000");
}
