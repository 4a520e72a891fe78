/*
 * Builds display objects from small packages made in memory and checks them against their
 * manifests. A test first makes a TestRuntime, then load() reads a package into the class space,
 * and SymbolBuilder creates a new clip or fills an existing one by name. Code classes have to be
 * defined before the build that uses them. The tests cover the kinds of children, the timeline,
 * code classes, filling a view, and which data instances share. Failures are checked through both
 * the return value and the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/ClassSpace.h"
#include "platform/assets/CodeClasses.h"
#include "platform/assets/PackageReader.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "platform/render/PngEncoder.h"
#include "platform/text/TextField.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/TestRuntime.h"

using platform::Bitmap;
using platform::ClassSpace;
using platform::CodeClasses;
using platform::Level;
using platform::MovieClip;
using platform::SymbolBuilder;

namespace {

// Encodes a picture of one colour, alpha in the highest byte. The bytes are copied into a string
// because that is how the package helper takes its resources.
std::string png(int width, int height, std::uint32_t argb) {
    const auto bytes = platform::PngEncoder::encode(platform::BitmapData(width, height, argb));
    return std::string(bytes.begin(), bytes.end());
}

// Reads the package and adds it to the run's class space.
std::shared_ptr<const platform::Package> load(const std::string& manifest,
                                              const std::string& origin = "test.mvp") {
    // The packages made here carry the same wall.png of 4 x 2 pixels, whether the manifest uses it
    // or not. The tests rely on that size and colour.
    std::string error;
    auto package = platform::PackageReader::read(
        testsupport::packageBytes(manifest, {{"wall.png", png(4, 2, 0xFF336699)}}), origin, error);
    EXPECT_TRUE(package) << error;
    ClassSpace::current().add(package);
    return package;
}

// Names come in display order, the lowest child first, so comparing the list also checks depth.
std::vector<std::string> childNames(const platform::DisplayObjectContainer& c) {
    std::vector<std::string> names;
    for (const auto& child : c.children())
        names.push_back(child->name());
    return names;
}

// A code class that notes what it found when it was initialised.
class Lights : public MovieClip {
public:
    // Notes the state at the moment of the call, since looking afterwards could not show whether
    // the name and the children were there in time. The counter reveals a second call.
    void initialize() {
        ++inits;
        lampAtInit = getChildByName("lamp") != nullptr;
        nameAtInit = name();
    }
    int inits = 0;
    bool lampAtInit = false;
    std::string nameAtInit;
};

}  // namespace

TEST(SymbolBuilder, BuildsEveryKindOfChild) {
    testsupport::TestRuntime t;
    // Only "Kinds" is exported. "Face" and "FaceDown" are reached through references, one of them
    // both as a child and as a button state.
    load(R"({"package": "assets", "exports": ["Kinds"], "symbols": {
        "Kinds": {"children": [
            {"name": "wall", "kind": "bitmap", "picture": "wall.png", "smoothing": false, "x": 5, "y": 6},
            {"name": "box", "kind": "shape", "mask": "wall", "shapes": [
                {"type": "rect", "width": 30, "height": 40, "radius": 5, "fill": "#ff2e88"},
                {"type": "path", "points": [40, 0, 50, 0], "closed": false, "line": "#00ff00",
                 "lineWidth": 2}]},
            {"name": "holder", "kind": "clip", "x": 7, "rotation": 90, "scaleX": 2, "alpha": 0.5,
             "colorMultiplier": [0, 0, 0, 1], "colorOffset": [255, 0, 0, 0]},
            {"name": "label", "kind": "text", "x": 2, "width": 120, "height": 30, "text": "loading... 0%",
             "size": 16, "bold": true, "color": "#f4f1ea", "align": "center", "leading": 3, "multiline": true,
             "wordWrap": true},
            {"name": "password", "kind": "text", "input": true, "password": true, "align": "justify"},
            {"kind": "clip", "symbol": "Face"},
            {"name": "okBtn", "kind": "button", "up": "Face", "down": "FaceDown", "y": 50}
        ]},
        "Face": {"children": [{"name": "dot", "kind": "shape",
                               "shapes": [{"type": "circle", "radius": 4, "fill": "#ffffff"}]}]},
        "FaceDown": {}
    }})");
    const auto clip = SymbolBuilder::create("Kinds");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->className(), "assets::Kinds");
    ASSERT_EQ(clip->numChildren(), 7);

    const auto wall = clip->getChild<Bitmap>("wall");
    ASSERT_TRUE(wall && wall->bitmapData());
    EXPECT_EQ(wall->bitmapData()->width(), 4);
    // The last pixel of the 4 x 2 picture, so a wrong row length or a swapped colour channel would
    // show.
    EXPECT_EQ(wall->bitmapData()->getPixel32(3, 1), 0xFF336699u);
    EXPECT_FALSE(wall->smoothing());
    EXPECT_EQ(wall->x(), 5);
    EXPECT_EQ(wall->y(), 6);

    const auto box = clip->getChild<platform::Shape>("box");
    ASSERT_TRUE(box);
    // The manifest names the mask as text; after the build it is the very object that stands among
    // the children, which in turn knows that it is a mask.
    EXPECT_EQ(box->mask(), wall);
    EXPECT_TRUE(wall->isMask());
    // The rectangle covers 30 x 40 from the origin and the line runs from 40 to 50 at y 0. The
    // last point lies about 6.4 from the corner's centre at (5, 5), outside the radius of 5.
    EXPECT_TRUE(box->hitTestContent({15, 20}));     // the rounded rectangle
    EXPECT_TRUE(box->hitTestContent({45, 0}));      // the line
    EXPECT_FALSE(box->hitTestContent({45, 20}));    // neither
    EXPECT_FALSE(box->hitTestContent({0.5, 0.5}));  // a rounded-off corner

    const auto holder = clip->getChild<MovieClip>("holder");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->numChildren(), 0);
    EXPECT_EQ(holder->x(), 7);
    // Rotation and scale are compared with a tolerance because they can pick up rounding; x and
    // alpha are compared exactly.
    EXPECT_NEAR(holder->rotation(), 90, 1e-9);
    EXPECT_NEAR(holder->scaleX(), 2, 1e-9);
    EXPECT_EQ(holder->alpha(), 0.5);
    // The multipliers drop the original red, green and blue and keep alpha, and the offset adds
    // 255 of red. This equals a full tint with red.
    EXPECT_EQ(holder->colorTransform(), platform::ColorTransform::tint(0xFF0000));

    // Text fields take their drawn format as their default.
    const auto label = clip->getChild<platform::TextField>("label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "loading... 0%");
    EXPECT_EQ(label->x(), 2);
    EXPECT_EQ(label->width(), 120);
    EXPECT_EQ(label->height(), 30);
    // Starts from the default format and sets just what the manifest draws. Comparing the whole
    // format also catches a field that was changed without being asked for.
    platform::TextFormat drawn;
    drawn.size = 16;
    drawn.bold = true;
    drawn.color = 0xF4F1EA;
    drawn.leading = 3;
    drawn.align = platform::TextFormat::Align::Center;
    EXPECT_EQ(label->defaultTextFormat(), drawn);
    EXPECT_TRUE(label->multiline() && label->wordWrap());
    EXPECT_EQ(label->type(), platform::TextField::Type::Dynamic);
    const auto password = clip->getChild<platform::TextField>("password");
    ASSERT_TRUE(password);
    EXPECT_EQ(password->type(), platform::TextField::Type::Input);
    EXPECT_TRUE(password->displayAsPassword());
    // The manifest gives this field no size, so 100 x 20 is the default.
    EXPECT_EQ(password->width(), 100);
    EXPECT_EQ(password->height(), 20);
    // The manifest asks for "justify" here, yet the format equals the default one: that alignment
    // falls back to the default.
    EXPECT_EQ(password->defaultTextFormat(), platform::TextFormat());

    // This child has no name in the manifest, so it is fetched by position; counting starts at 0,
    // which makes it the sixth. The builder gives it a name that begins with "instance".
    const auto face = std::dynamic_pointer_cast<MovieClip>(clip->getChildAt(5));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->className(), "assets::Face");
    EXPECT_EQ(face->name().rfind("instance", 0), 0u);
    EXPECT_TRUE(face->getChild<platform::Shape>("dot"));

    // Every state is an instance of its own, over and hit of the up symbol.
    const auto button = clip->getChild<platform::SimpleButton>("okBtn");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->y(), 50);
    ASSERT_TRUE(button->upState() && button->overState() && button->downState() && button->hitTestState());
    EXPECT_EQ(button->upState()->className(), "assets::Face");
    EXPECT_EQ(button->overState()->className(), "assets::Face");
    EXPECT_EQ(button->hitTestState()->className(), "assets::Face");
    EXPECT_EQ(button->downState()->className(), "assets::FaceDown");
    EXPECT_NE(button->upState(), button->overState());
    EXPECT_NE(button->upState(), button->hitTestState());

    // An unknown symbol gives null and a logged error rather than an exception.
    EXPECT_FALSE(SymbolBuilder::create("Ghost"));
    EXPECT_TRUE(t.log().contains("no symbol \"Ghost\" in the class space", Level::Error));
}

TEST(SymbolBuilder, TheTimelineShowsChildrenByFrameRangePlaysStopsAndLoops) {
    testsupport::TestRuntime t;
    platform::Stage stage(800, 480);  // frames come from the stage
    load(R"({"exports": ["Anim"], "symbols": {"Anim": {"frames": 4, "labels": {"rest": 3}, "stops": [3],
        "children": [
            {"name": "a", "kind": "clip", "frames": [1, 2]},
            {"name": "b", "kind": "clip", "frames": [2, 4], "tween": true, "keys": [{"frame": 4, "x": 30}]}
        ]}}})");
    const auto clip = SymbolBuilder::create("Anim");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->totalFrames(), 4);
    EXPECT_EQ(clip->frameLabels(), (std::vector<std::pair<std::string, int>>{{"rest", 3}}));
    // One step is meant to move the clip by one frame; the table below counts on that.
    const auto nextFrame = [&] { t.advance(17); };

    // The tween takes "b" from x 0 on frame 2 to 30 on frame 4, so frame 3 has 15. The fourth row
    // repeats frame 3 because the clip stands on its stop. After frame 4 it loops to 1, where "b"
    // is off the clip but keeps its last x of 30. Back on frame 2 its base state is applied again
    // and x is 0.
    const struct {
        int frame;
        std::vector<std::string> children;
        double bX;
        bool playing;
    } expected[] = {{1, {"a"}, 0, true},      {2, {"a", "b"}, 0, true}, {3, {"b"}, 15, false},
                    {3, {"b"}, 15, false},    {4, {"b"}, 30, true},     {1, {"a"}, 30, true},
                    {2, {"a", "b"}, 0, true}, {3, {"b"}, 15, false}};
    std::shared_ptr<platform::DisplayObject> bObject;  // known from frame 2 on, kept while it is away
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& e = expected[i];
        SCOPED_TRACE(i);
        if (i == 4)
            clip->gotoAndPlay(4);  // off the stop by code
        else if (i > 0)
            nextFrame();
        EXPECT_EQ(clip->currentFrame(), e.frame);
        EXPECT_EQ(childNames(*clip), e.children);
        EXPECT_EQ(clip->isPlaying(), e.playing);
        // Keeps the last object found, so that its x can still be read while the clip does not
        // show it. Before frame 2 there is none, and the x of the first row is not checked.
        if (auto found = clip->getChildByName("b")) bObject = found;
        if (bObject) {
            EXPECT_EQ(bObject->x(), e.bX);
        }
    }
}

TEST(SymbolBuilder, BindsChildrenToTheirCodeClasses) {
    testsupport::TestRuntime t;
    CodeClasses& classes = CodeClasses::current();
    // The first definition of a name stays. The second attempt returns false and is logged, and
    // the children below are still made as Lights.
    ASSERT_TRUE(classes.define<Lights>("Lights"));
    EXPECT_FALSE(classes.define<MovieClip>("Lights"));
    EXPECT_TRUE(t.log().contains("code class \"Lights\" is defined already", Level::Error));
    // Three cases: a known class with art, an unknown class with art, and a known class without a
    // symbol.
    load(R"({"exports": ["Panel"], "symbols": {
        "Panel": {"children": [
            {"name": "lights", "kind": "clip", "class": "Lights", "symbol": "LightsArt", "x": 3},
            {"name": "ghost", "kind": "clip", "class": "Ghost", "symbol": "LightsArt"},
            {"name": "bare", "kind": "clip", "class": "Lights"}
        ]},
        "LightsArt": {"children": [{"name": "lamp", "kind": "shape",
                                    "shapes": [{"type": "circle", "radius": 9, "fill": "#ff0000"}]}]}
    }})");
    const auto panel = SymbolBuilder::create("Panel");
    ASSERT_TRUE(panel);

    // The object is made by code, gets its name and its symbol's children, then is initialised.
    const auto lights = panel->getChild<Lights>("lights");
    ASSERT_TRUE(lights);
    EXPECT_EQ(lights->inits, 1);
    EXPECT_TRUE(lights->lampAtInit);
    EXPECT_EQ(lights->nameAtInit, "lights");
    // The class name is that of the symbol, not of the C++ class. This manifest has no package
    // name, so there is no prefix with colons.
    EXPECT_EQ(lights->className(), "LightsArt");
    EXPECT_EQ(lights->x(), 3);

    const auto bare = panel->getChild<Lights>("bare");
    ASSERT_TRUE(bare);
    // Without a symbol there are no children to add, but the object is still initialised, and just
    // once.
    EXPECT_EQ(bare->inits, 1);
    EXPECT_EQ(bare->numChildren(), 0);

    // An unknown class still shows its art.
    const auto ghost = panel->getChild<MovieClip>("ghost");
    ASSERT_TRUE(ghost);
    EXPECT_FALSE(std::dynamic_pointer_cast<Lights>(ghost));
    EXPECT_TRUE(ghost->getChildByName("lamp"));
    EXPECT_TRUE(t.log().contains("symbol \"Panel\", child \"ghost\": no code class \"Ghost\"", Level::Error));
}

TEST(SymbolBuilder, FillsAViewThatCodeMade) {
    testsupport::TestRuntime t;
    load(R"({"exports": ["InfoView"], "symbols": {"InfoView": {"frames": 2, "stops": [1], "children": [
        {"name": "bg", "kind": "clip"}, {"name": "infoBox", "kind": "clip", "x": 250}]}}})");
    MovieClip view;
    // Added before the fill, so that the order below proves the drawn children are put under it
    // and not simply appended.
    auto own = std::make_shared<MovieClip>();
    own->setName("own");
    view.addChild(own);

    ASSERT_TRUE(SymbolBuilder::fill(view, "InfoView"));
    EXPECT_EQ(view.className(), "InfoView");
    EXPECT_EQ(view.totalFrames(), 2);
    // The stop on frame 1 takes effect during the fill, although the view has two frames.
    EXPECT_FALSE(view.isPlaying());
    // The drawn children lie below what code added.
    EXPECT_EQ(childNames(view), (std::vector<std::string>{"bg", "infoBox", "own"}));
    EXPECT_EQ(view.getChildByName("infoBox")->x(), 250);

    // A clip can be filled once. The refusal must leave it as it was; the count of 3 shows that
    // the drawn children were not added a second time.
    EXPECT_FALSE(SymbolBuilder::fill(view, "InfoView"));
    EXPECT_TRUE(t.log().contains("\"InfoView\" is not built into a clip built from \"InfoView\" before",
                                 Level::Error));
    EXPECT_EQ(view.numChildren(), 3);
    MovieClip other;
    // An unknown name leaves the clip untouched, with no symbol name and its single frame.
    EXPECT_FALSE(SymbolBuilder::fill(other, "NoSuchView"));
    EXPECT_TRUE(other.symbolName().empty());
    EXPECT_EQ(other.totalFrames(), 1);
}

TEST(SymbolBuilder, InstancesAreIndependentShareTheirPicturesAndCarryTheFirstDefinition) {
    testsupport::TestRuntime t;
    // Builds a manifest with a pad of its own name and a scene whose name is the same in both
    // packages, so that the two definitions clash. The scale and the child's name tell which one
    // was used. to_string writes 0.8 as 0.800000, which reads back as the same number.
    const auto scene = [](const std::string& pad, double smallScale, const std::string& child) {
        return R"({"package": "assets", "exports": [")" + pad + R"(", "wall_berlin_u_1"], "symbols": {")" +
               pad + R"(": {}, "wall_berlin_u_1": {"frames": 2, "properties": {"smallScale": )" +
               std::to_string(smallScale) + R"(, "endX": -120, "endY": -66, "title": "Berlin"},
               "children": [{"name": ")" +
               child + R"(", "kind": "bitmap", "picture": "wall.png"}]}}})";
    };
    // The order decides: the package added first keeps the name, so the scale must be 0.8 and the
    // child "first".
    load(scene("wall_berlin_u_pad", 0.8, "first"), "trains/wall_berlin_u.mvp");
    load(scene("wall_berlin_u_b_pad", 0.843, "second"), "trains/wall_berlin_u_b.mvp");

    // The full name and the short one lead to the same definition.
    const auto one = SymbolBuilder::create("assets::wall_berlin_u_1");
    const auto two = SymbolBuilder::create("wall_berlin_u_1");
    ASSERT_TRUE(one && two);
    for (const auto& s : {one, two}) {
        EXPECT_EQ(s->numberProperty("smallScale"), 0.8);
        EXPECT_EQ(s->numberProperty("endX"), -120);
        EXPECT_EQ(s->numberProperty("endY"), -66);
        EXPECT_FALSE(s->numberProperty("time"));
        EXPECT_EQ(s->textProperty("title"), "Berlin");
        EXPECT_FALSE(s->numberProperty("title"));
        EXPECT_TRUE(s->getChildByName("first"));
        EXPECT_FALSE(s->getChildByName("second"));
    }

    const auto a = one->getChild<Bitmap>("first");
    const auto b = two->getChild<Bitmap>("first");
    ASSERT_TRUE(a && b);
    // Each instance has its own Bitmap object, while the pixel data behind both is one shared
    // object, so building a symbol again does not copy its pictures.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->bitmapData(), b->bitmapData());
    // Changes position, property and frame on the first instance only. The second must keep x 0,
    // scale 0.8 and frame 1, which shows that neither the definition nor the other clip was
    // written to.
    a->setX(99);
    one->setProperty("smallScale", 2.0);
    one->gotoAndStop(2);
    EXPECT_EQ(b->x(), 0);
    EXPECT_EQ(two->numberProperty("smallScale"), 0.8);
    EXPECT_EQ(two->currentFrame(), 1);
}
