/*
 * Feeds package bytes built in memory to PackageReader::read and checks both outcomes. The first
 * test reads one rich manifest and follows it through symbols, children, timelines, text, buttons
 * and sounds. The second damages a package in one way per case, either in the raw bytes of the
 * good package or in a small manifest of its own, and expects no package plus an error that names
 * the file and the fault.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/PackageReader.h"
#include "tests/support/PackageBytes.h"

using platform::ChildDefinition;
using platform::PackageReader;
using testsupport::packageBytes;
using testsupport::pngBytes;
using testsupport::wavBytes;

namespace {

// A package that uses every kind of child, keys with and without tweens, labels, stops and values.
const char* const kManifest = R"({
    "package": "assets",
    "exports": ["scene_b", "Siren", "scene_a"],
    "symbols": {
        "scene_a": {
            "frames": 5,
            "labels": {"end": 5, "start": 1},
            "stops": [5, 1, 5],
            "properties": {"smallScale": 0.67, "endX": -157, "title": "Berlin"},
            "children": [
                {"name": "wall", "kind": "bitmap", "picture": "wall.png"},
                {"name": "container", "kind": "clip"},
                {"name": "point1", "kind": "clip", "symbol": "marker", "x": 10, "y": 20, "class": "Marker",
                 "frames": [2, 5], "tween": true,
                 "keys": [{"frame": 4, "x": 40, "alpha": 0.5}, {"frame": 5, "visible": false}]},
                {"name": "box", "kind": "shape", "mask": "wall", "shapes": [
                    {"type": "rect", "x": 1, "y": 2, "width": 30, "height": 40, "radius": 5, "fill": "#ff2e88",
                     "fillAlpha": 0.5},
                    {"type": "circle", "x": 5, "y": 5, "radius": 3, "line": "#00FF00", "lineWidth": 2},
                    {"type": "path", "points": [0, 0, 10, 0, 5, 8], "closed": false, "line": "#000000"}
                ]},
                {"name": "label", "kind": "text", "width": 300, "height": 24, "text": "loading... 0%",
                 "size": 16, "bold": true, "color": "#f4f1ea", "align": "center", "leading": 10,
                 "multiline": true, "wordWrap": true},
                {"name": "name", "kind": "text", "input": true, "password": true},
                {"name": "okBtn", "kind": "button", "up": "marker", "down": "scene_b"}
            ]
        },
        "scene_b": {},
        "marker": {"children": [{"kind": "shape", "shapes": [{"type": "circle", "radius": 4, "fill": "#ffffff"}]}]}
    },
    "sounds": {"Siren": {"file": "siren.wav"}}
})";

// The resource names must match those in the manifest, and the sizes are checked later: a picture
// of 800 x 480 and a sound of 100 frames at 22050 Hz.
std::string goodPackage() {
    return packageBytes(kManifest,
                        {{"wall.png", pngBytes(800, 480)}, {"siren.wav", wavBytes(22050, 1, 100)}});
}

}  // namespace

TEST(PackageReader, ReadsSymbolsChildrenTimelinesAndSounds) {
    std::string error;
    const auto package = PackageReader::read(goodPackage(), "trains/test.mvp", error);
    ASSERT_TRUE(package) << error;
    EXPECT_EQ(package->name(), "assets");
    // Exports keep the order of the manifest. The symbol "marker" is not among them, yet
    // package->symbol() finds it below, so export is not a condition for lookup inside the
    // package.
    EXPECT_EQ(package->exports(), (std::vector<std::string>{"scene_b", "Siren", "scene_a"}));
    // The qualified name is the package name, two colons and the export, for sounds as well as
    // symbols.
    EXPECT_EQ(package->exportNames(),
              (std::vector<std::string>{"assets::scene_b", "assets::Siren", "assets::scene_a"}));

    const auto* scene = package->symbol("scene_a");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->qualifiedName(), "assets::scene_a");
    EXPECT_EQ(scene->frames, 5);
    // The manifest writes "end" before "start"; the reader orders labels by frame, so frame 1
    // comes first.
    EXPECT_EQ(scene->labels, (std::vector<std::pair<std::string, int>>{{"start", 1}, {"end", 5}}));
    // The manifest gives 5, 1, 5: the stops come out sorted and without the duplicate.
    EXPECT_EQ(scene->stops, (std::vector<int>{1, 5}));
    EXPECT_TRUE(scene->stopsAt(5));
    EXPECT_FALSE(scene->stopsAt(3));
    EXPECT_EQ(scene->number("smallScale"), 0.67);
    EXPECT_EQ(scene->number("endX"), -157);
    EXPECT_EQ(scene->text("title"), "Berlin");
    // A property of the wrong type and one that is absent both give an empty result, so callers
    // can tell a missing number from 0.
    EXPECT_FALSE(scene->number("title"));
    EXPECT_FALSE(scene->number("time"));
    ASSERT_EQ(scene->children.size(), 7u);

    const auto* wall = scene->child("wall");
    ASSERT_TRUE(wall && wall->picture);
    EXPECT_EQ(wall->kind, ChildDefinition::Kind::Bitmap);
    EXPECT_EQ(wall->picture->width(), 800);
    EXPECT_EQ(wall->picture->height(), 480);
    // The manifest does not mention smoothing, so this is the default.
    EXPECT_TRUE(wall->smoothing);
    // A clip without a symbol is valid and has a null definition. Code that walks the children
    // must check for that.
    EXPECT_EQ(scene->child("container")->symbol.definition, nullptr);

    // The point exists on frames 2 to 5, moves linearly from its base state to the first key, and
    // holds the key's fields from there; the last key only hides it.
    const auto* point = scene->child("point1");
    ASSERT_TRUE(point);
    // Compared by address: the child refers to the package's own definition, not to a copy of it.
    EXPECT_EQ(point->symbol.definition, package->symbol("marker"));
    EXPECT_EQ(point->className, "Marker");
    EXPECT_FALSE(point->stateAt(1));
    EXPECT_EQ(point->stateAt(2)->x, 10);
    // Frame 3 is halfway between the base on frame 2 and the key on frame 4: x is 10 + (40 - 10) /
    // 2 = 25, and alpha goes from 1 to 0.5, giving 0.75. The key has no y, so y stays at 20.
    EXPECT_EQ(point->stateAt(3)->x, 25);
    EXPECT_EQ(point->stateAt(3)->alpha, 0.75);
    EXPECT_EQ(point->stateAt(3)->y, 20);
    EXPECT_EQ(point->stateAt(4)->x, 40);
    EXPECT_TRUE(point->stateAt(4)->visible);
    // A key builds on the key before it, not on the base state. The key on frame 5 sets only
    // visible, so x remains 40 and does not return to 10.
    EXPECT_EQ(point->stateAt(5)->x, 40);
    EXPECT_FALSE(point->stateAt(5)->visible);
    EXPECT_FALSE(point->stateAt(6));

    const auto* box = scene->child("box");
    ASSERT_EQ(box->shapes.size(), 3u);
    EXPECT_EQ(box->mask, "wall");
    EXPECT_EQ(box->shapes[0].radius, 5);
    // Colour and opacity are kept apart: the six hex digits give rgb, and fillAlpha gives alpha.
    // The line colour below shows that upper case digits are read too.
    EXPECT_EQ(box->shapes[0].fill->rgb, 0xFF2E88u);
    EXPECT_EQ(box->shapes[0].fill->alpha, 0.5);
    // A paint the manifest leaves out is empty rather than a colour of 0, which would be black.
    EXPECT_FALSE(box->shapes[0].line);
    EXPECT_EQ(box->shapes[1].line->rgb, 0x00FF00u);
    EXPECT_EQ(box->shapes[1].line->width, 2);
    // The flat list 0, 0, 10, 0, 5, 8 is read in pairs, so six numbers make three points.
    EXPECT_EQ(box->shapes[2].points.size(), 3u);
    EXPECT_FALSE(box->shapes[2].closed);

    const auto& label = scene->child("label")->text;
    EXPECT_EQ(label.text, "loading... 0%");
    // No font is given in the manifest; this is the default the reader fills in.
    EXPECT_EQ(label.font, "DejaVu Sans");
    EXPECT_EQ(label.size, 16);
    EXPECT_TRUE(label.bold);
    EXPECT_EQ(label.color, 0xF4F1EAu);
    EXPECT_EQ(label.align, ChildDefinition::TextField::Align::Center);
    EXPECT_EQ(label.leading, 10);
    EXPECT_TRUE(label.multiline && label.wordWrap && !label.input);
    const auto& input = scene->child("name")->text;
    EXPECT_TRUE(input.input && input.password);

    // Over and hit default to up.
    const auto& button = scene->child("okBtn")->button;
    EXPECT_EQ(button.up.definition, package->symbol("marker"));
    EXPECT_EQ(button.over.definition, package->symbol("marker"));
    EXPECT_EQ(button.down.definition, package->symbol("scene_b"));
    EXPECT_EQ(button.hit.definition, package->symbol("marker"));

    const auto siren = package->sound("Siren");
    ASSERT_TRUE(siren);
    EXPECT_EQ(siren->sampleRate(), 22050);
    EXPECT_EQ(siren->frameCount(), 100u);
}

TEST(PackageReader, RefusesADamagedPackageWholeNamingIt) {
    const std::string good = goodPackage();
    // Both resources the manifests may refer to are packed each time, so a refusal comes from the
    // manifest and not from a file left out by accident.
    const auto withManifest = [](const std::string& manifest) {
        return packageBytes(manifest, {{"wall.png", pngBytes(8, 8)}, {"siren.wav", wavBytes(22050, 1, 4)}});
    };
    // Puts the given JSON into the children of symbol "a". It may hold several children separated
    // by commas, as the mask case does. The empty symbol "b" is there for cases that need a
    // reference that resolves.
    const auto child = [&](const std::string& json) {
        return withManifest(R"({"exports": ["a"], "symbols": {"a": {"children": [)" + json +
                            "]}, \"b\": {}}}");
    };
    // s0 holds ten s1, each of which holds ten s2, and so on: 10^levels objects from a small file.
    const auto nested = [&](int levels) {
        std::string symbols;
        for (int i = 0; i < levels; ++i) {
            std::string children;
            for (int c = 0; c < 10; ++c)
                children += std::string(c ? ", " : "") + R"({"kind": "clip", "symbol": "s)" +
                            std::to_string(i + 1) + "\"}";
            symbols += "\"s" + std::to_string(i) + "\": {\"children\": [" + children + "]}, ";
        }
        // The last symbol is written apart, empty and without a comma after it, so that the
        // references of the level above resolve. With 6 levels the tree holds 10 + 100 + ... +
        // 1000000 objects, well over the limit of 100000.
        return withManifest(R"({"exports": ["s0"], "symbols": {)" + symbols + "\"s" + std::to_string(levels) +
                            "\": {}}}");
    };
    std::string outOfBounds = good;
    // The high byte of the manifest's length (header, name length, name, offset, then the length).
    outOfBounds[20 + 2 + 13 + 4 + 3] = '\x7f';
    std::string wrongVersion = good;
    // The version follows the eight bytes of the magic, so its low byte is at index 8.
    wrongVersion[8] = 2;

    // The byte cases show that the length must fit exactly: 10 bytes end inside the header, and a
    // single extra byte at the end is refused too. In the case "contains itself" the circle runs
    // from a clip to a button state and back, so the check has to follow button states as well as
    // clips.
    const struct {
        const char* what;
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 10), "truncated"},
        {"short", good.substr(0, 10), "truncated"},
        {"padded", good + "x", "damaged"},
        {"bad magic", "MUROPACX" + good.substr(8), "wrong magic"},
        {"wrong version", wrongVersion, "version 2"},
        {"resource out of bounds", outOfBounds, "lies outside the file"},
        {"bad JSON", withManifest(R"({"exports": [)"), "not valid JSON"},
        {"not an object", withManifest("[1, 2]"), "not a JSON object"},
        {"unknown kind", child(R"({"name": "x", "kind": "marker"})"), "child \"x\": unknown kind \"marker\""},
        {"no kind", child(R"({"name": "x"})"), "kind is missing"},
        {"unknown field", child(R"({"name": "x", "kind": "clip", "alhpa": 1})"), "unknown field \"alhpa\""},
        {"unknown symbol", child(R"({"kind": "clip", "symbol": "nope"})"),
         "symbol \"nope\" is not in the package"},
        {"unknown mask", child(R"({"name": "x", "kind": "clip", "mask": "y"})"), "mask \"y\""},
        {"missing picture", child(R"({"kind": "bitmap", "picture": "gone.png"})"),
         "\"gone.png\" is not a PNG"},
        {"not a PNG", child(R"({"kind": "bitmap", "picture": "siren.wav"})"), "not a PNG"},
        {"bad colour", child(R"({"kind": "shape", "shapes": [{"type": "rect", "fill": "red"}]})"), "#rrggbb"},
        {"shape without paint", child(R"({"kind": "shape", "shapes": [{"type": "rect"}]})"), "needs a fill"},
        {"alpha out of range", child(R"({"kind": "clip", "alpha": 2})"), "alpha must lie from 0 to 1"},
        {"keys out of order", child(R"({"kind": "clip", "keys": [{"frame": 1}]})"), "frame must lie"},
        {"button without up", child(R"({"kind": "button", "down": "b"})"), "up is missing"},
        {"class of a bitmap", child(R"({"kind": "bitmap", "picture": "wall.png", "class": "Lights"})"),
         "unknown field \"class\" for a bitmap"},
        {"one mask for two", child(R"({"name": "m", "kind": "clip"}, {"kind": "clip", "mask": "m"},
                                      {"name": "two", "kind": "clip", "mask": "m"})"),
         "child \"two\": mask \"m\" already masks another child"},
        {"too many objects", nested(6), "symbol \"s0\" makes more than 100000 display objects"},
        {"contains itself", withManifest(R"({"exports": ["a"], "symbols": {"a": {"children": [
             {"kind": "clip", "symbol": "b"}]}, "b": {"children": [{"kind": "button", "up": "a"}]}}})"),
         "contains itself"},
        {"export of nothing", withManifest(R"({"exports": ["ghost"]})"), "export \"ghost\""},
        {"export twice", withManifest(R"({"exports": ["a", "a"], "symbols": {"a": {}}})"), "listed twice"},
        {"bad WAV", withManifest(R"({"exports": [], "sounds": {"S": {"file": "wall.png"}}})"), "WAV"},
    };
    for (const auto& c : cases) {
        std::string error;
        // A single fault makes read return nothing at all; there is no package with the damaged
        // part left out.
        EXPECT_FALSE(PackageReader::read(c.bytes, "assets/menu.mvp", error)) << c.what;
        // rfind with position 0 tests for a prefix: the message must begin with the package's
        // name, not merely contain it.
        EXPECT_EQ(error.rfind("package \"assets/menu.mvp\": ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}
