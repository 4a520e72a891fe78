#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/BlurFilter.h"
#include "platform/render/CpuRenderer.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestRuntime.h"

using platform::Bitmap;
using platform::BitmapData;
using platform::CpuRenderer;
using platform::IntRect;
using platform::Shape;
using platform::Sprite;
using platform::Stage;

namespace {

std::shared_ptr<Shape> box(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

std::shared_ptr<Bitmap> picture(int w, int h, std::uint32_t argb) {
    return std::make_shared<Bitmap>(std::make_shared<BitmapData>(w, h, argb));
}

::testing::AssertionResult closeArgb(std::uint32_t actual, std::uint32_t expected, int tolerance = 1) {
    // Each of the four channels is compared by itself, so a carry cannot hide a difference: 0x7F
    // and 0x80 are one step apart in whichever byte they stand.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF),
                  e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << actual << " is not within " << std::dec
                                                 << tolerance << " of " << std::hex << expected;
    }
    return ::testing::AssertionSuccess();
}

// The opaque black default makes opacity readable in the result: a colour at half opacity simply
// comes out at half its value, with alpha 0xFF.
BitmapData snapshot(const platform::DisplayObject& root, int w, int h,
                    std::uint32_t background = 0xFF000000) {
    BitmapData b(w, h, background);
    CpuRenderer::draw(b, root, {});
    return b;
}

struct Step {
    const char* change;
    std::function<void()> apply;
};

// After each step the stage's renderer brings its frame up to date: it must be the picture drawn
// afresh, by a new renderer and off-screen (where nothing is kept).
void expectEveryStepDrawsAfresh(Stage& stage, const std::vector<Step>& steps) {
    CpuRenderer renderer;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        renderer.render(stage);
        CpuRenderer fresh;
        fresh.render(stage);
        EXPECT_EQ(testsupport::maxDifference(renderer.frame(), fresh.frame()), 0);
        BitmapData drawn(stage.stageWidth(), stage.stageHeight(), 0xFF000000 | stage.backgroundColor());
        CpuRenderer::draw(drawn, stage);
        EXPECT_EQ(testsupport::maxDifference(renderer.frame(), drawn), 0);
    }
}

// A scene with every feature at once: a background, a rotated translucent picture, a tinted group,
// a blurred stroke, a masked and a scrolled group.
std::shared_ptr<Sprite> richScene() {
    // The order of the children matters beyond the painting order: the redraw test reaches the
    // stroke as child 3 and the masked group as child 4. A new object has to go at the end, or
    // those indices must follow.
    auto root = std::make_shared<Sprite>();
    root->addChild(box(0, 0, 64, 48, 0x204060));
    auto pic = picture(20, 12, 0xFFFFCC00);
    pic->bitmapData()->fillRect({0, 0, 10, 6}, 0xFF00CC66);
    pic->setX(30);
    pic->setY(2);
    pic->setRotation(25);
    pic->setAlpha(0.8);
    pic->setSmoothing(true);
    root->addChild(pic);

    auto group = std::make_shared<Sprite>();
    group->addChild(box(4, 4, 14, 14, 0xFFFFFF));
    group->addChild(box(10, 10, 14, 14, 0x000000));
    group->setAlpha(0.6);
    group->setColorTransform(platform::ColorTransform::tint(0xFF3366));
    root->addChild(group);

    auto stroke = std::make_shared<Shape>();
    stroke->graphics().lineStyle(5, 0x66FFFF);
    stroke->graphics().moveTo(6, 40);
    stroke->graphics().lineTo(30, 30);
    stroke->graphics().lineTo(40, 44);
    stroke->setFilters({std::make_shared<platform::BlurFilter>(3, 3, 3)});
    root->addChild(stroke);

    auto masked = std::make_shared<Sprite>();
    masked->addChild(picture(18, 18, 0xFFFF00FF));
    auto circle = std::make_shared<Shape>();
    circle->graphics().beginFill(0x000000, 0.1);  // a mask's opacity does not count
    circle->graphics().drawCircle(9, 9, 8);
    circle->graphics().endFill();
    masked->addChild(circle);
    // The circle is both a child and the mask, so it moves with the group and cuts the 18 x 18
    // picture in the group's own coordinates.
    masked->setMask(circle);
    masked->setX(44);
    masked->setY(26);
    root->addChild(masked);

    auto scrolled = std::make_shared<Sprite>();
    scrolled->addChild(box(0, 0, 20, 20, 0xFF8800));
    scrolled->addChild(box(5, 5, 10, 10, 0x0088FF));
    // The window 5..13 x 5..11 lies wholly inside the second box, so only 0x0088FF may be seen, at
    // 54..62 x 4..10. Any 0xFF8800 in the picture means the clip or the shift is wrong.
    scrolled->setScrollRect(platform::Rectangle{5, 5, 8, 6});
    scrolled->setX(54);
    scrolled->setY(4);
    root->addChild(scrolled);
    return root;
}

}  // namespace

TEST(CpuRenderer, OpacityAndGroupOpacity) {
    testsupport::TestRuntime t;
    auto root = std::make_shared<Sprite>();
    auto single = box(0, 0, 4, 4, 0xFF0000);
    single->setAlpha(0.5);
    root->addChild(single);
    auto group = std::make_shared<Sprite>();
    group->addChild(box(0, 0, 4, 4, 0xFFFFFF));
    // The boxes overlap at x 2 to 4 of the group. Fading each child by itself would let the white
    // shine through there, giving about 0x4040C0 instead of the 0x000080 of blue faded once.
    group->addChild(box(2, 0, 4, 4, 0x0000FF));
    group->setX(8);
    group->setAlpha(0.5);
    root->addChild(group);
    const BitmapData b = snapshot(*root, 16, 4);
    EXPECT_EQ(b.getPixel32(1, 1), 0xFF800000u);
    // Composed alone, then faded: where the two overlap only the top one shows.
    EXPECT_EQ(b.getPixel32(8 + 3, 1), b.getPixel32(8 + 5, 1));
    EXPECT_EQ(b.getPixel32(8 + 3, 1), 0xFF000080u);
    EXPECT_EQ(b.getPixel32(8 + 1, 1), 0xFF808080u);
}

TEST(CpuRenderer, ColourTransformsTintAndKeepAlpha) {
    testsupport::TestRuntime t;
    auto root = std::make_shared<Sprite>();
    auto dot = picture(2, 2, 0x80FFFFFF);
    dot->setColorTransform(platform::ColorTransform::tint(0x3366CC));
    root->addChild(dot);
    BitmapData b(2, 2);
    CpuRenderer::draw(b, *root, {});
    // Half-transparent pixels keep 7 bits of colour: compare within one step.
    EXPECT_TRUE(closeArgb(b.getPixel32(0, 0), 0x803366CC));
    // The parent's transform applies over the child's.
    root->setColorTransform(platform::ColorTransform::alpha(0.5));
    platform::DrawOptions o;
    o.colorTransform = root->colorTransform();  // the root's own is left out of draw; pass it in
    BitmapData c(2, 2);
    CpuRenderer::draw(c, *root, o);
    // The alpha is halved from 0x80 to 0x40, which leaves one bit less for the premultiplied
    // colour, hence the wider tolerance of 2.
    EXPECT_TRUE(closeArgb(c.getPixel32(0, 0), 0x403366CC, 2));
}

TEST(CpuRenderer, ScrollRectanglesAndMasksClip) {
    testsupport::TestRuntime t;
    auto root = std::make_shared<Sprite>();
    auto content = std::make_shared<Sprite>();
    content->addChild(box(0, 0, 30, 30, 0xFFFFFF));
    // The corner 10, 10 of the scroll rectangle lands on the object's own origin, so with x = 2
    // the visible part is 2..6 x 0..3 in whole pixels. The checks below take its corners and the
    // first pixels beyond.
    content->setScrollRect(platform::Rectangle{10, 10, 5, 4});
    content->setX(2);
    root->addChild(content);
    // A fully transparent bitmap masks by its rectangle.
    auto layer = std::make_shared<Sprite>();
    layer->addChild(box(-10, -10, 50, 50, 0x00FF00));
    // This 6 x 3 mask moves with the layer to 12, 1 and leaves pixels 12..17 x 1..3 visible.
    auto maskBitmap = picture(6, 3, 0x00000000);
    layer->addChild(maskBitmap);
    layer->setMask(maskBitmap);
    layer->setX(12);
    layer->setY(1);
    root->addChild(layer);
    const BitmapData b = snapshot(*root, 24, 8);
    EXPECT_EQ(b.getPixel32(2, 0), 0xFFFFFFFFu);
    EXPECT_EQ(b.getPixel32(6, 3), 0xFFFFFFFFu);
    EXPECT_EQ(b.getPixel32(7, 0), 0xFF000000u);
    EXPECT_EQ(b.getPixel32(2, 4), 0xFF000000u);
    EXPECT_EQ(b.getPixel32(12, 1), 0xFF00FF00u);
    EXPECT_EQ(b.getPixel32(17, 3), 0xFF00FF00u);
    EXPECT_EQ(b.getPixel32(18, 1), 0xFF000000u);
    EXPECT_EQ(b.getPixel32(12, 4), 0xFF000000u);
    // Width and height follow the clips.
    EXPECT_DOUBLE_EQ(content->width(), 5);
    EXPECT_DOUBLE_EQ(layer->height(), 3);
    EXPECT_TRUE(maskBitmap->isMask());
}

TEST(CpuRenderer, EverythingNestedMatchesTheGolden) {
    testsupport::TestRuntime t;
    const BitmapData b = snapshot(*richScene(), 64, 48);
    EXPECT_TRUE(testsupport::matchesGolden(b, "platform/render", "nested_scene"));
}

TEST(CpuRenderer, DrawLeavesTheSourcesOwnSettingsOut) {
    testsupport::TestRuntime t;
    auto holder = std::make_shared<Sprite>();
    holder->addChild(box(0, 0, 4, 4, 0x00FF00));
    // Any of these four settings would spoil the result if draw applied it: the box would land off
    // the 8 x 8 bitmap, grow, fade or vanish.
    holder->setX(50);
    holder->setScale(3);
    holder->setAlpha(0.2);
    holder->setVisible(false);
    BitmapData b(8, 8);
    platform::DrawOptions o;
    o.matrix = platform::Matrix::translation(2, 2);
    // The clip is measured in the target, not in the moved source: the box covers x 2..5 there and
    // the clip leaves 2 and 3.
    o.clip = platform::Rectangle{0, 0, 4, 8};
    CpuRenderer::draw(b, *holder, o);
    EXPECT_EQ(b.getPixel32(2, 2), 0xFF00FF00u);
    EXPECT_EQ(b.getPixel32(3, 5), 0xFF00FF00u);
    EXPECT_EQ(b.getPixel32(4, 2), 0u);  // clipped
}

TEST(CpuRenderer, RedrawsOnlyWhatChangedAndMatchesAFullRedraw) {
    testsupport::TestRuntime t;
    auto stage = std::make_shared<Stage>(96, 64);
    stage->setBackgroundColor(0x101010);
    auto scene = richScene();
    stage->addChild(scene);
    auto mover = box(70, 40, 8, 8, 0xFFFFFF);
    stage->addChild(mover);
    CpuRenderer renderer;
    auto areas = renderer.render(*stage);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0], (IntRect{0, 0, 96, 64}));
    EXPECT_TRUE(renderer.render(*stage).empty());  // nothing changed

    mover->setX(80);
    areas = renderer.render(*stage);
    ASSERT_EQ(areas.size(), 1u);
    // Old and new place together span 70..88 x 40..48, which is 18 x 8; two pixels more on each
    // side make the bound of 22 x 12.
    EXPECT_LE(areas[0].area(), 22 * 12);  // old and new place, with a pixel of antialiasing round them
    // A change inside a blurred object redraws the blur's reach around it.
    auto stroke = scene->getChildAt(3);
    std::static_pointer_cast<Shape>(stroke)->graphics().lineTo(44, 30);
    areas = renderer.render(*stage);
    ASSERT_FALSE(areas.empty());
    scene->removeChildAt(4);  // the masked group goes
    // After the removal the scrolled group has moved up to index 4. The one render that follows
    // has to clear the places of both objects.
    scene->getChildAt(4)->setVisible(false);
    renderer.render(*stage);

    // A fresh renderer has no earlier frame to rely on and so draws everything, which makes it the
    // reference for the frame built up in steps.
    CpuRenderer fresh;
    fresh.render(*stage);
    EXPECT_EQ(testsupport::maxDifference(renderer.frame(), fresh.frame()), 0);
}

// The renderer keeps composed layers, leaves out what opaque pictures hide and fills plain rectangles
// itself; after every change the frame it brings up to date is the picture drawn afresh, off-screen
// (where it does none of that).
TEST(CpuRenderer, KeptLayersAndHiddenPartsDrawLikeAFreshPicture) {
    testsupport::TestRuntime t;
    auto stage = std::make_shared<Stage>(120, 80);
    stage->setBackgroundColor(0x203040);
    auto scene = richScene();
    scene->setX(3.25);
    stage->addChild(scene);
    auto blurred = std::make_shared<Sprite>();
    blurred->addChild(box(0, 0, 20, 10, 0xFF0000, 0.7));
    blurred->addChild(picture(8, 8, 0x80FFFFFF));
    blurred->setFilters({std::make_shared<platform::BlurFilter>(5, 3, 3)});
    blurred->setX(70);
    blurred->setY(50);
    stage->addChild(blurred);
    auto clipped = std::make_shared<Sprite>();
    clipped->addChild(box(0, 0, 30, 20, 0x000000));
    clipped->addChild(box(5, 5, 30, 10, 0x00FF00, 0.5));
    auto window = box(2, 2, 24, 14, 0xFFFFFF);
    clipped->addChild(window);
    clipped->setMask(window);
    clipped->setX(80);
    clipped->setY(10);
    stage->addChild(clipped);
    auto cover = picture(40, 30, 0xFF446688);
    cover->setX(-50);
    stage->addChild(cover);
    auto mover = box(100, 70, 6, 6, 0xFFFF00);
    stage->addChild(mover);

    const std::vector<Step> steps = {
        {"nothing", [] {}},
        {"something beside the blurred group moves", [&] { mover->setX(102); }},
        {"again, the group's layer kept", [&] { mover->setY(72); }},
        {"a part of the blurred group moves", [&] { blurred->getChildAt(1)->setX(4); }},
        {"the blurred group fades", [&] { blurred->setAlpha(0.5); }},
        {"the blurred group moves by whole pixels", [&] { blurred->setX(66); }},
        {"and by a fraction", [&] { blurred->setY(48.5); }},
        {"its blur changes", [&] { blurred->setFilters({std::make_shared<platform::BlurFilter>(2, 2, 1)}); }},
        {"its part gets a new colour",
         [&] { blurred->getChildAt(0)->setColorTransform(platform::ColorTransform::tint(0x00FF00)); }},
        {"the mask moves", [&] { window->setX(6); }},
        {"the mask moves by a fraction", [&] { window->setY(2.5); }},
        {"the clipped group fades", [&] { clipped->setAlpha(0.5); }},
        {"an opaque picture covers a corner", [&] { cover->setX(0); }},
        {"it is scaled over everything", [&] { cover->setScale(4); }},
        {"smoothed", [&] { cover->setSmoothing(true); }},
        {"at a fraction", [&] { cover->setX(-0.5); }},
        {"something beneath it changes", [&] { blurred->setAlpha(1); }},
        {"it turns", [&] { cover->setRotation(10); }},
        {"it goes", [&] { stage->removeChild(cover.get()); }},
    };
    expectEveryStepDrawsAfresh(*stage, steps);
}

// A smoothed scaled picture under changes is kept as drawn once it shows through the same transform
// in a later frame; put over the frame, it gives what drawing it afresh gives.
TEST(CpuRenderer, AScaledPictureKeptUnderChangesDrawsLikeAFreshPicture) {
    testsupport::TestRuntime t;
    auto stage = std::make_shared<Stage>(120, 80);
    stage->setBackgroundColor(0x203040);
    auto art = std::make_shared<BitmapData>(23, 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x)
            art->setPixel32(
                x, y,
                (x + y) % 5 == 0 ? 0x00000000 : 0xC0000000 | ((x * 11u) << 16) | ((y * 15u) << 8) | 0x40);
    auto pad = std::make_shared<Bitmap>(art, true);
    pad->setScaleX(2.6);
    pad->setScaleY(1.7);
    pad->setX(5.3);
    pad->setY(7.75);
    stage->addChild(pad);
    auto mover = box(20, 20, 7, 5, 0xFFFF00, 0.6);
    stage->addChild(mover);

    const std::vector<Step> steps = {
        {"nothing", [] {}},
        {"something over it moves", [&] { mover->setX(24); }},
        {"again, the picture kept", [&] { mover->setY(23); }},
        {"and by a fraction, across its edge", [&] { mover->setX(58.5); }},
        {"its pixels change", [&] { art->setPixel32(9, 9, 0xFFFFFFFF); }},
        {"something over it moves again", [&] { mover->setX(40); }},
        {"and again", [&] { mover->setY(30.25); }},
        {"the picture moves by a fraction", [&] { pad->setX(6.1); }},
        {"something over it moves", [&] { mover->setX(30); }},
        {"and again", [&] { mover->setX(33); }},
        {"the picture fades", [&] { pad->setAlpha(0.5); }},
        {"and shows again", [&] { pad->setAlpha(1); }},
        {"it shrinks", [&] { pad->setScale(0.45); }},
        {"it lies partly off the stage",
         [&] {
             pad->setX(-11.5);
             pad->setScale(3.2);
         }},
        {"something over it moves", [&] { mover->setX(2); }},
        {"and again", [&] { mover->setY(3); }},
    };
    expectEveryStepDrawsAfresh(*stage, steps);
}

TEST(CpuRenderer, APaintedLineRedrawsOnlyItsNewSegmentWithTheBlursReach) {
    testsupport::TestRuntime t;
    auto stage = std::make_shared<Stage>(400, 200);
    auto stroke = std::make_shared<Shape>();
    stroke->setFilters({std::make_shared<platform::BlurFilter>(4, 4, 3)});  // reaches 6 pixels
    // Half opacity makes double painting visible: a segment drawn over its old pixels without
    // restoring the background first would come out too strong.
    stroke->setAlpha(0.5);
    stroke->graphics().lineStyle(10, 0xFF0033);
    stroke->graphics().moveTo(10, 100);
    stroke->graphics().lineTo(300, 100);
    stage->addChild(stroke);
    CpuRenderer renderer;
    renderer.render(*stage);
    stroke->graphics().lineTo(310, 110);
    const auto areas = renderer.render(*stage);
    ASSERT_EQ(areas.size(), 1u);
    // The segment's box with its round ends (295..315 x 95..115), the antialiasing and the blur.
    EXPECT_LE(areas[0].area(), 36 * 36);
    CpuRenderer fresh;
    fresh.render(*stage);
    EXPECT_EQ(testsupport::maxDifference(renderer.frame(), fresh.frame()), 0);
    // Anything else about the drawing changes the whole of it.
    stroke->graphics().lineStyle(10, 0x00FF00);
    stroke->graphics().lineTo(320, 100);
    // The new style is used only by the added segment, yet the area has to cover the long line
    // from x = 10 as well.
    EXPECT_GT(renderer.render(*stage)[0].area(), 300 * 20);
}

TEST(CpuRenderer, ABitmapChangedInPartRedrawsThatPartThroughItsTransformAndMask) {
    testsupport::TestRuntime t;
    auto stage = std::make_shared<Stage>(400, 300);
    auto holder = std::make_shared<Sprite>();
    holder->setScale(2.5);
    holder->setX(10);
    auto paint = std::make_shared<Bitmap>(std::make_shared<BitmapData>(120, 100, 0x80336699), true);
    auto mask = picture(100, 80, 0);
    holder->addChild(paint);
    holder->addChild(mask);
    holder->setMask(mask);
    stage->addChild(holder);
    CpuRenderer renderer;
    renderer.render(*stage);

    // At 2.5 times and moved by 10 this lands on 60..80 x 75..85 of the stage, well inside the
    // mask's 10..260 x 0..200, so the mask does not shrink the area.
    paint->bitmapData()->fillRect({20, 30, 8, 4}, 0xFFFF0000);
    auto areas = renderer.render(*stage);
    ASSERT_EQ(areas.size(), 1u);
    // 8 x 4 pixels at 2.5 times, a pixel of sampling round them, the renderer's own pixel.
    EXPECT_LE(areas[0].area(), (20 + 4 + 2) * (10 + 4 + 2));
    paint->bitmapData()->fillRect({0, 0, 120, 100}, 0xFF00FF00);
    // The bitmap spans 300 x 250 on the stage but the mask shows only 250 x 200 of it, so that is
    // the least that has to be redrawn.
    EXPECT_GE(renderer.render(*stage)[0].area(), 250 * 200);
    // Another bitmap of the same object is drawn whole.
    paint->setBitmapData(std::make_shared<BitmapData>(120, 100, 0xFF0000FF));
    renderer.render(*stage);
    // The new bitmap has been rendered once by now, so this pixel is a partial change measured
    // against the new bitmap and not against the replaced one.
    paint->bitmapData()->setPixel32(5, 5, 0xFFFFFFFF);
    renderer.render(*stage);
    CpuRenderer fresh;
    fresh.render(*stage);
    EXPECT_EQ(testsupport::maxDifference(renderer.frame(), fresh.frame()), 0);
}

// As the replay's scene zooms inside its masked frame: what changes inside a mask or a scroll rectangle
// damages only what shows through it, also where the change reaches beyond it, and also after the
// mask itself moved.
TEST(CpuRenderer, AChangeInsideAClipDamagesOnlyWhatShowsThroughIt) {
    testsupport::TestRuntime t;
    auto stage = std::make_shared<Stage>(400, 300);
    stage->addChild(picture(400, 300, 0xFF204060));
    auto frame = std::make_shared<Sprite>();
    frame->setX(100);
    frame->setY(80);
    auto scene = std::make_shared<Sprite>();
    auto wall = picture(120, 80, 0xFFC08040);
    wall->bitmapData()->fillRect({10, 10, 30, 20}, 0xFF00FF00);
    wall->setSmoothing(true);
    scene->addChild(wall);
    auto blurred = box(20, 40, 60, 20, 0xFF3366, 0.7);
    blurred->setFilters({std::make_shared<platform::BlurFilter>(6, 6, 3)});
    scene->addChild(blurred);
    frame->addChild(scene);
    auto mask = picture(160, 100, 0);
    frame->addChild(mask);
    frame->setMask(mask);
    stage->addChild(frame);
    auto scrolled = std::make_shared<Sprite>();
    auto inner = box(0, 0, 50, 50, 0x88FF00);
    scrolled->addChild(inner);
    scrolled->setScrollRect(platform::Rectangle{0, 0, 30, 20});
    scrolled->setX(20);
    scrolled->setY(240);
    stage->addChild(scrolled);
    CpuRenderer renderer;
    renderer.render(*stage);

    const IntRect shown{100, 80, 160, 100};
    for (double zoom : {1.6, 2.3, 3.1}) {
        scene->setScale(zoom);
        scene->setX(-30 * zoom);
        blurred->setX(blurred->x() + 7);
        for (const IntRect& area : renderer.render(*stage))
            EXPECT_EQ(area.intersection(shown.grown(2, 2)), area) << zoom;  // the clip's outline and a pixel
    }
    inner->setScale(3);
    for (const IntRect& area : renderer.render(*stage))
        EXPECT_LE(area.area(), (30 + 4) * (20 + 4));
    mask->setX(30);
    scene->setScale(1.2);
    renderer.render(*stage);
    CpuRenderer fresh;
    fresh.render(*stage);
    EXPECT_EQ(testsupport::maxDifference(renderer.frame(), fresh.frame()), 0);
}

// A rectangular mask off pixel edges (the replay's frame at a fractional scale) draws the pixels wholly
// inside it as a clip and composes only the pixels its edges cut: the same pixels as a mask of the same
// rectangle that takes the general way (one held in a sprite), frame after frame, changed or not.
TEST(CpuRenderer, ARectangularMaskOffPixelEdgesShowsWhatTheGeneralMaskShows) {
    testsupport::TestRuntime t;
    struct Scene {
        std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 150);
        std::shared_ptr<Sprite> frame = std::make_shared<Sprite>();
        std::shared_ptr<Sprite> scene = std::make_shared<Sprite>();
        std::shared_ptr<Shape> mover = box(5, 5, 30, 20, 0x3366FF, 0.6);
        CpuRenderer renderer;
        explicit Scene(bool general) {
            stage->addChild(box(0, 0, 200, 150, 0x204060));
            auto wall = picture(90, 60, 0xFFC08040);
            wall->bitmapData()->fillRect({10, 10, 30, 20}, 0xFF00FF00);
            wall->setSmoothing(true);
            scene->addChild(wall);
            scene->addChild(mover);
            frame->addChild(scene);
            auto rect = box(0, 0, 80, 48, 0xFFFFFF);
            std::shared_ptr<platform::DisplayObject> mask = rect;
            if (general) {
                auto holder = std::make_shared<Sprite>();
                holder->addChild(rect);
                mask = holder;
            }
            frame->addChild(mask);
            frame->setMask(mask);
            frame->setX(10.3);
            frame->setY(7.6);
            frame->setScale(1.75);
            stage->addChild(frame);
        }
    };
    Scene fast(false), general(true);
    for (int step = 0; step < 6; ++step) {
        for (Scene* s : {&fast, &general}) {
            if (step % 3 != 2) {  // the content changes, or only its place
                s->scene->setScale(1 + 0.13 * step);
                s->mover->setX(5 + 9.5 * step);
            }
            s->frame->setX(10.3 + 0.37 * step);
            s->renderer.render(*s->stage);
        }
        ASSERT_EQ(testsupport::maxDifference(fast.renderer.frame(), general.renderer.frame()), 0) << step;
    }
}

TEST(CpuRenderer, ResizingTheStageRedrawsEverything) {
    testsupport::TestRuntime t;
    auto stage = std::make_shared<Stage>(20, 10);
    CpuRenderer renderer;
    renderer.render(*stage);
    stage->setSize(30, 12);
    const auto areas = renderer.render(*stage);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0], (IntRect{0, 0, 30, 12}));
    // The last pixel of the grown frame lies outside the old 20 x 10 and has to show the stage's
    // background, white unless set.
    EXPECT_EQ(renderer.frame().getPixel32(29, 11), 0xFFFFFFFFu);
}
