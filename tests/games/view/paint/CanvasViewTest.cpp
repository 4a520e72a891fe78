#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "games/view/paint/CanvasView.h"
#include "games/view/paint/StrokeLayer.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Keyboard.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/render/CpuRenderer.h"
#include "platform/render/Pixel.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestRuntime.h"

using games::CanvasView;
using platform::Bitmap;
using platform::BitmapData;
using platform::IntRect;
using platform::MouseEvent;
using platform::Point;
using platform::Sprite;

namespace {

std::uint32_t alphaAt(const BitmapData& b, int x, int y) {
    return b.getPixel32(x, y) >> 24;
}

// A pad holder as the paint screen makes one: a filled sprite that takes no pointer input.
std::shared_ptr<Sprite> pad(double w, double h, std::uint32_t rgb) {
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setMouseEnabled(false);
    s->setMouseChildren(false);
    return s;
}

// A canvas on a stage, driven as the paint screen drives it: every press on it paints. The draw area
// is 80 x 60 canvas units at (10, 5) of a 100 x 70 pad; the stage shows the canvas at its origin, so
// at zoom 1 a stage point is a canvas point.
struct Painting {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(240, 160);
    platform::HeadlessHost host{t.runtime(), stage};
    std::shared_ptr<CanvasView> canvas = std::make_shared<CanvasView>(80, 60, 10, 5, pad(100, 70, 0xC0C0C0));
    int starts = 0;
    int ends = 0;
    BitmapData unflattened;

    Painting() {
        canvas->addEventListener<MouseEvent>(
            MouseEvent::MOUSE_DOWN,
            std::function<void(MouseEvent&)>([this](MouseEvent& e) { canvas->onPaintStart(e); }));
        canvas->addEventListener(CanvasView::PAINT_START, [this](platform::Event&) { ++starts; });
        canvas->addEventListener(CanvasView::PAINT_END, [this](platform::Event&) {
            ++ends;
            // The paint as a whole, which the flatten must give, however it works.
            unflattened = BitmapData(80, 60);
            platform::CpuRenderer::draw(unflattened, *canvas->canvasContainer());
        });
        stage->addChild(canvas);
        canvas->setBlur(0);
    }

    // Runs the next frame.
    void frame() {
        const auto before = t.loop().frameCount();
        while (t.loop().frameCount() == before)
            host.wait(1);
    }
    // Frames until the stroke has ended; how many it took.
    int finish() {
        int frames = 0;
        for (const int before = ends; ends == before && frames < 10; ++frames)
            frame();
        EXPECT_EQ(*canvas->historyImages().at(0), unflattened);
        return frames;
    }
    // Stage points for draw-area points.
    Point at(Point p) const {
        return {(p.x + canvas->canvasX()) * canvas->zoom(), (p.y + canvas->canvasY()) * canvas->zoom()};
    }
    void press(Point p) { host.press(at(p).x, at(p).y); }
    void move(Point p) { host.move(at(p).x, at(p).y); }
    void release(Point p) { host.release(at(p).x, at(p).y); }
    void tap(Point p) {
        press(p);
        release(p);
        finish();
    }
    // The picture the canvas shows, in draw-area pixels.
    BitmapData picture() const { return *canvas->getDrawing(); }
    const BitmapData& live(size_t i = 0) const { return *canvas->canvasItems().at(i)->bitmapData(); }
};

// How wide the paint is (alpha at least half) along the row and the column through the point.
std::pair<int, int> spread(const BitmapData& b, int x, int y) {
    int w = 0, h = 0;
    for (int i = 0; i < b.width(); ++i)
        w += alphaAt(b, i, y) >= 128;
    for (int j = 0; j < b.height(); ++j)
        h += alphaAt(b, x, j) >= 128;
    return {w, h};
}

}  // namespace

TEST(CanvasView, BuildsPadMaskedDrawAreaAndOverlayWithTheDefaults) {
    testsupport::TestRuntime t;
    auto background = pad(100, 70, 0xC0C0C0);
    CanvasView canvas(80.6, 60.2, 10, 5, background);
    EXPECT_EQ(canvas.size(), 20);
    EXPECT_EQ(canvas.blur(), 4);
    EXPECT_EQ(canvas.currentBlur(), 4);
    EXPECT_EQ(canvas.color(), 0xFF0033u);
    EXPECT_EQ(canvas.alphaValue(), 1);
    EXPECT_EQ(canvas.zoom(), 1);
    EXPECT_EQ(canvas.baseZoom(), 0.5);
    EXPECT_EQ(canvas.saveZoom(), 1);
    EXPECT_EQ(canvas.paintMode(), CanvasView::MODE_SMOOTH);
    EXPECT_FALSE(canvas.noAlphaForPaintArea());
    EXPECT_EQ(CanvasView::historySize, 6);
    ASSERT_EQ(canvas.numChildren(), 2);
    EXPECT_EQ(canvas.getChildAt(0), background);
    EXPECT_EQ(canvas.getChildAt(1), canvas.container());
    EXPECT_EQ(canvas.container()->x(), 10);
    EXPECT_EQ(canvas.container()->y(), 5);
    EXPECT_EQ(canvas.container()->getChildAt(0), canvas.canvasContainer());
    const auto mask = std::dynamic_pointer_cast<Bitmap>(canvas.container()->mask());
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->parent(), canvas.container().get());
    EXPECT_EQ(mask->bitmapData()->rect(), (IntRect{0, 0, 80, 60}));
    EXPECT_EQ(*mask->bitmapData(), BitmapData(80, 60));

    // A new pad: the overlay goes on top in its pad position, the multiply overlay out of sight.
    auto newPad = pad(300, 200, 0x808080);
    auto overlay = pad(50, 20, 0x000000);
    overlay->setX(30);
    overlay->setScale(1.5);
    auto multiply = pad(300, 200, 0x404040);
    newPad->addChild(overlay);
    newPad->addChild(multiply);
    canvas.setZoom(1.25);
    canvas.captureImage();
    canvas.updateCanvasSize(240, 120, 20, 40, newPad, overlay, multiply, true, 0.5);
    EXPECT_TRUE(canvas.historyImages().empty());
    EXPECT_EQ(canvas.canvasContainer()->numChildren(), 0);
    EXPECT_EQ(background->parent(), nullptr);
    ASSERT_EQ(canvas.numChildren(), 3);
    EXPECT_EQ(canvas.getChildAt(0), newPad);
    EXPECT_EQ(canvas.getChildAt(1), canvas.container());
    EXPECT_EQ(canvas.getChildAt(2), overlay);
    EXPECT_EQ(overlay->x(), 30);
    EXPECT_EQ(overlay->scaleX(), 1.5);
    EXPECT_EQ(multiply->parent(), nullptr);
    EXPECT_EQ(canvas.container()->x(), 20);
    EXPECT_EQ(std::dynamic_pointer_cast<Bitmap>(canvas.container()->mask())->bitmapData()->rect(),
              (IntRect{0, 0, 240, 120}));
    EXPECT_EQ(canvas.zoom(), 1.25);
    EXPECT_EQ(canvas.saveZoom(), 0.5);
    EXPECT_TRUE(canvas.noAlphaForPaintArea());
}

TEST(CanvasView, ATapLeavesARoundDotAboutTheBrushWideInBothModes) {
    for (const char* mode : {CanvasView::MODE_SMOOTH, CanvasView::MODE_RAW}) {
        Painting p;
        p.canvas->setPaintMode(mode);
        p.canvas->setSize(20);
        p.press({40, 30});
        EXPECT_TRUE(p.canvas->isPainting());
        EXPECT_EQ(p.starts, 1);
        p.release({40, 30});
        EXPECT_FALSE(p.canvas->isPainting());
        // The stroke ends a frame after the release in raw mode, two in smooth mode.
        EXPECT_EQ(p.finish(), std::string(mode) == CanvasView::MODE_RAW ? 1 : 2) << mode;
        EXPECT_EQ(p.ends, 1);
        ASSERT_EQ(p.canvas->historyImages().size(), 1u);
        EXPECT_TRUE(p.canvas->canvasItems().empty());
        const BitmapData& dot = *p.canvas->historyImages()[0];
        const auto [w, h] = spread(dot, 40, 30);
        EXPECT_NEAR(w, 20, 1.5) << mode;
        EXPECT_NEAR(h, 20, 1.5) << mode;
        EXPECT_EQ(alphaAt(dot, 40, 30), 255u);
        // Round: the corners of its square stay bare.
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{31, 21}, {48, 21}, {31, 38}, {48, 38}})
            EXPECT_EQ(alphaAt(dot, x, y), 0u) << mode << " " << x << "," << y;
    }
}

TEST(CanvasView, RawSegmentsFollowThePointerWhileSmoothOnesTrailAFrameBehind) {
    for (const char* mode : {CanvasView::MODE_RAW, CanvasView::MODE_SMOOTH}) {
        Painting p;
        p.canvas->setPaintMode(mode);
        p.canvas->setSize(10);
        const bool raw = std::string(mode) == CanvasView::MODE_RAW;
        p.press({10, 30});
        // The press draws the dot at once in raw mode; smoothing draws it a frame later.
        EXPECT_EQ(alphaAt(p.live(), 10, 30) > 0, raw) << mode;
        p.frame();
        EXPECT_GT(alphaAt(p.live(), 10, 30), 0u) << mode;
        p.move({60, 30});
        p.frame();
        // Raw: drawn to the pointer. Smooth: the averaged point (35, 30) waits for the next frame.
        EXPECT_EQ(alphaAt(p.live(), 58, 30) > 0, raw) << mode;
        EXPECT_EQ(alphaAt(p.live(), 30, 30) > 0, raw) << mode;
        p.frame();
        EXPECT_GT(alphaAt(p.live(), 38, 30), 0u) << mode;  // (35, 30) and its half width
        EXPECT_EQ(alphaAt(p.live(), 52, 30) > 0, raw) << mode;
        p.frame();  // averaged once more: (47.5, 30)
        EXPECT_GT(alphaAt(p.live(), 50, 30), 0u) << mode;
        p.release({60, 30});
        p.finish();
        EXPECT_GT(alphaAt(p.picture(), 58, 30), 0u) << mode;
        EXPECT_EQ(p.starts, 1);
        EXPECT_EQ(p.ends, 1);
    }
}

TEST(CanvasView, SpaceDrawsOneStraightSegmentThatFollowsThePointer) {
    Painting p;
    p.canvas->setSize(6);
    // Held from the press: a segment from the press point to wherever the pointer is.
    p.stage->keyboard().keyDown(platform::Keyboard::SPACE);
    EXPECT_TRUE(p.canvas->straightLine());
    p.press({10, 30});
    p.move({40, 5});
    p.frame();
    EXPECT_GT(alphaAt(p.live(), 25, 17), 0u);
    p.move({70, 30});
    p.frame();
    p.release({70, 30});
    p.finish();
    BitmapData line = p.picture();
    EXPECT_GT(alphaAt(line, 40, 30), 0u);
    EXPECT_GT(alphaAt(line, 68, 30), 0u);
    EXPECT_EQ(alphaAt(line, 40, 8), 0u);
    EXPECT_EQ(alphaAt(line, 25, 17), 0u);
    p.stage->keyboard().keyUp(platform::Keyboard::SPACE);
    EXPECT_FALSE(p.canvas->straightLine());

    // Pressed halfway: what the stroke drew gives way to a segment from its last drawn point.
    p.canvas->destroy();
    p.canvas->setPaintMode(CanvasView::MODE_RAW);
    p.press({10, 50});
    p.move({30, 10});
    p.frame();
    EXPECT_GT(alphaAt(p.live(), 20, 30), 0u);
    p.stage->keyboard().keyDown(platform::Keyboard::SPACE);
    p.move({70, 10});
    p.frame();
    EXPECT_EQ(alphaAt(p.live(), 20, 30), 0u);
    EXPECT_GT(alphaAt(p.live(), 50, 10), 0u);
    // Let go of Space: freehand again from the point the straight segment started at.
    p.stage->keyboard().keyUp(platform::Keyboard::SPACE);
    p.move({70, 50});
    p.frame();
    p.release({70, 50});
    p.finish();
    line = p.picture();
    EXPECT_GT(alphaAt(line, 50, 10), 0u);
    EXPECT_GT(alphaAt(line, 50, 30), 0u);
    EXPECT_EQ(alphaAt(line, 20, 30), 0u);
    EXPECT_EQ(alphaAt(line, 70, 30), 0u);
}

TEST(CanvasView, OneStrokeDoesNotGetDenserWhereItCrossesItselfWhileSeparateStrokesBuildUp) {
    Painting p;
    p.canvas->setPaintMode(CanvasView::MODE_RAW);
    p.canvas->setAlphaValue(0.5);
    p.canvas->setColor(0x0000FF);
    p.canvas->setSize(8);
    p.press({10, 20});
    for (const Point to : {Point{70, 20}, Point{40, 50}, Point{40, 5}}) {
        p.move(to);
        p.frame();
    }
    p.release({40, 5});
    p.finish();
    BitmapData once = p.picture();
    EXPECT_NEAR(alphaAt(once, 25, 20), 128, 1);
    EXPECT_EQ(alphaAt(once, 40, 20), alphaAt(once, 25, 20));  // crossed twice
    p.press({40, 40});
    p.move({40, 10});
    p.frame();
    p.release({40, 10});
    p.finish();
    EXPECT_NEAR(alphaAt(p.picture(), 40, 20), 191, 1);

    // The look of a blurred stroke.
    Painting q;
    q.canvas->setPaintMode(CanvasView::MODE_RAW);
    q.canvas->setSize(12);
    q.canvas->setBlur(6);
    q.canvas->setAlphaValue(0.8);
    q.press({15, 45});
    for (const Point to : {Point{35, 15}, Point{55, 45}, Point{70, 20}, Point{20, 25}}) {
        q.move(to);
        q.frame();
    }
    q.release({20, 25});
    q.finish();
    EXPECT_TRUE(testsupport::matchesGolden(q.picture(), "games/view/paint", "blurred_stroke"));
}

TEST(CanvasView, EightFlattensDropTheFirstSnapshotAndTheLastUndoLeavesThePicture) {
    Painting p;
    p.canvas->setPaintMode(CanvasView::MODE_RAW);
    p.canvas->setSize(6);
    p.canvas->captureImage();  // the empty pad
    for (int i = 0; i < 7; ++i)
        p.tap({5.0 + 10 * i, 30});
    ASSERT_EQ(p.canvas->historyImages().size(), 7u);
    EXPECT_GT(alphaAt(*p.canvas->historyImages().back(), 5, 30), 0u);
    for (int i = 0; i < 6; ++i)
        p.canvas->undo();
    BitmapData first = p.picture();
    EXPECT_GT(alphaAt(first, 5, 30), 0u);
    EXPECT_EQ(alphaAt(first, 15, 30), 0u);
    // The single snapshot left goes too, and the picture stays: the empty pad is out of reach.
    p.canvas->undo();
    EXPECT_TRUE(p.canvas->historyImages().empty());
    EXPECT_EQ(p.picture(), first);
    p.canvas->undo();
    EXPECT_EQ(p.picture(), first);
    // The next stroke becomes the only snapshot, which undo drops in the same way.
    p.tap({60, 30});
    EXPECT_EQ(p.canvas->historyImages().size(), 1u);
    p.canvas->undo();
    EXPECT_GT(alphaAt(p.picture(), 60, 30), 0u);
}

TEST(CanvasView, UndoGivesBackEachEarlierPictureExactlyAsItWas) {
    Painting p;
    p.canvas->setPaintMode(CanvasView::MODE_RAW);
    p.canvas->setSize(9);
    p.canvas->setBlur(3);
    p.canvas->captureImage();
    std::vector<BitmapData> shown{p.picture()};
    // Strokes over each other and apart, with a loaded picture among them that replaces everything.
    for (int i = 0; i < 10; ++i) {
        if (i == 4) {
            auto loaded =
                std::make_shared<platform::Bitmap>(std::make_shared<BitmapData>(80, 60, 0x8000FF00));
            p.canvas->setDrawing(loaded, true);
        } else {
            p.press({8.0 + 7 * i, 10.0 + 3 * (i % 4)});
            p.move({20.0 + 5 * i, 50.0 - 4 * (i % 3)});
            p.frame();
            p.release({20.0 + 5 * i, 50.0 - 4 * (i % 3)});
            p.finish();
        }
        shown.push_back(p.picture());
    }
    const auto history = p.canvas->historyImages();
    ASSERT_EQ(history.size(), 7u);
    for (size_t k = 0; k < history.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(*history[k], shown[shown.size() - 1 - k]);
    }
    for (size_t back = 1; back < 7; ++back) {
        SCOPED_TRACE(back);
        p.canvas->undo();
        EXPECT_EQ(p.picture(), shown[shown.size() - 1 - back]);
        EXPECT_EQ(p.canvas->historyImages().size(), 7 - back);
    }
}

TEST(CanvasView, UndoDuringAStrokeTakesItOffThePictureAndOutOfItsSnapshot) {
    Painting p;
    p.canvas->setPaintMode(CanvasView::MODE_RAW);
    p.canvas->setSize(6);
    p.canvas->captureImage();
    p.tap({10, 10});
    p.press({40, 30});
    p.move({60, 30});
    p.frame();
    p.canvas->undo();
    EXPECT_EQ(p.picture(), BitmapData(80, 60));
    p.move({70, 40});
    p.frame();
    p.release({70, 40});
    p.finish();
    ASSERT_EQ(p.canvas->historyImages().size(), 2u);
    EXPECT_EQ(*p.canvas->historyImages()[0], BitmapData(80, 60));
    EXPECT_EQ(p.picture(), BitmapData(80, 60));
}

TEST(CanvasView, APressBeforeTheLastStrokeEndedStartsALayerAndBothAreFlattenedTogether) {
    Painting p;
    p.canvas->setSize(6);
    p.press({10, 30});
    p.frame();  // the dot
    p.move({40, 30});
    p.frame();  // (25, 30) waits
    p.release({40, 30});
    p.press({60, 10});
    EXPECT_EQ(p.canvas->canvasItems().size(), 2u);
    p.release({60, 10});
    p.finish();
    EXPECT_EQ(p.starts, 2);
    EXPECT_EQ(p.ends, 1);
    ASSERT_EQ(p.canvas->historyImages().size(), 1u);
    const BitmapData both = p.picture();
    EXPECT_GT(alphaAt(both, 10, 30), 0u);
    EXPECT_GT(alphaAt(both, 60, 10), 0u);
    EXPECT_EQ(alphaAt(both, 22, 30), 0u);  // the first stroke's last averaged point was never drawn
}

TEST(CanvasView, AReleaseAnywhereEndsTheStroke) {
    Painting p;
    p.canvas->setPaintMode(CanvasView::MODE_RAW);
    p.press({40, 30});
    p.host.move(500, 400);
    p.frame();
    p.host.release(500, 400);  // off the stage
    EXPECT_EQ(p.finish(), 1);
    EXPECT_EQ(p.ends, 1);
}

TEST(CanvasView, AZoomChangeDuringAStrokeLeavesItsFlattenedPictureAsAtAnyZoom) {
    auto paintAt = [](std::vector<double> zooms) {
        Painting p;
        p.canvas->setPaintMode(CanvasView::MODE_SMOOTH);
        p.canvas->setSize(10);
        p.canvas->setBlur(3);
        p.canvas->setZoom(zooms[0]);
        p.press({10, 10});
        const std::vector<Point> path{{30, 20}, {50, 45}, {70, 30}};
        for (size_t i = 0; i < path.size(); ++i) {
            p.canvas->setZoom(zooms[i % zooms.size()]);
            EXPECT_EQ(p.canvas->currentBlur(), 3 * p.canvas->zoom());
            p.move(path[i]);
            p.frame();
            // On screen the blur follows the zoom; in canvas units the live stroke keeps its own.
            EXPECT_EQ(p.canvas->canvasItems()[0]->blur(), 3);
        }
        p.release(path.back());
        p.finish();
        return *p.canvas->historyImages()[0];
    };
    const BitmapData steady = paintAt({1});
    int painted = 0;
    for (int y = 0; y < steady.height(); ++y)
        for (int x = 0; x < steady.width(); ++x)
            painted += alphaAt(steady, x, y) > 0;
    EXPECT_GT(painted, 600);
    EXPECT_EQ(paintAt({2, 0.5, 1.75}), steady);
    EXPECT_EQ(paintAt({3}), steady);
}

TEST(CanvasView, ANewBlurReachesTheStrokesNotYetFlattened) {
    Painting p;
    p.canvas->setZoom(2);
    p.press({20, 20});
    p.frame();
    p.canvas->setBlur(5);
    EXPECT_EQ(p.canvas->currentBlur(), 10);
    EXPECT_EQ(p.canvas->canvasItems()[0]->blur(), 5);
    p.canvas->setCurrentBlur(3);
    EXPECT_EQ(p.canvas->canvasItems()[0]->blur(), 1.5);
}

TEST(CanvasView, AFrameOfAStrokeRedrawsOnlyTheNeighbourhoodOfItsSegmentAndLooksAsFlattened) {
    Painting p;
    p.canvas->setPaintMode(CanvasView::MODE_RAW);
    p.canvas->setZoom(2);
    p.canvas->setSize(10);
    p.canvas->setBlur(4);
    p.canvas->setAlphaValue(0.7);
    p.canvas->captureImage();
    platform::CpuRenderer renderer;
    p.press({10, 30});
    p.move({30, 40});
    p.frame();
    renderer.render(*p.stage);
    p.move({36, 42});
    p.frame();
    const auto areas = renderer.render(*p.stage);
    long long redrawn = 0;
    for (const IntRect& a : areas)
        redrawn += a.area();
    // A segment 6 units long and 10 wide, the blur's reach of 6 round it, at twice the size.
    EXPECT_LE(redrawn, (6 + 10 + 2 * 6 + 4) * 2 * (2 + 10 + 2 * 6 + 4) * 2);
    const BitmapData live = renderer.frame();
    p.release({36, 42});
    p.finish();
    renderer.render(*p.stage);
    EXPECT_LE(testsupport::maxDifference(live, renderer.frame()), 2);
}

TEST(CanvasView, ALoadedPictureShowsAtTheInverseSaveZoomAsTheNewestSnapshot) {
    Painting p;
    p.canvas->updateCanvasSize(80, 60, 10, 5, pad(100, 70, 0xC0C0C0), nullptr, nullptr, false, 0.5);
    p.canvas->captureImage();
    auto img = std::make_shared<Bitmap>(std::make_shared<BitmapData>(20, 10, 0xFFFF0000));
    img->setWidth(70);  // replaced
    p.canvas->setDrawing(img);
    ASSERT_EQ(p.canvas->historyImages().size(), 2u);
    const BitmapData& loaded = *p.canvas->historyImages()[0];
    EXPECT_EQ(loaded.getPixel32(39, 19), 0xFFFF0000u);
    EXPECT_EQ(loaded.getPixel32(40, 10), 0u);
    EXPECT_EQ(loaded.getPixel32(10, 20), 0u);
    // Saved at half size, the paint layer is the picture again.
    const auto drawing = p.canvas->getDrawing();
    EXPECT_EQ(drawing->rect(), (IntRect{0, 0, 40, 30}));
    EXPECT_EQ(drawing->getPixel32(19, 9), 0xFFFF0000u);
    EXPECT_EQ(drawing->getPixel32(20, 9), 0u);
    p.canvas->undo();
    EXPECT_EQ(p.canvas->historyImages()[0]->getPixel32(5, 5), 0u);

    // Too big: the size the caller gave it stays.
    auto big = std::make_shared<Bitmap>(std::make_shared<BitmapData>(20, 10, 0xFF00FF00));
    big->setWidth(80);
    big->setHeight(60);
    p.canvas->setDrawing(big, true);
    EXPECT_EQ(p.canvas->historyImages()[0]->getPixel32(79, 59), 0xFF00FF00u);
}

TEST(CanvasView, ThePaintLayerAndTheCompositeHaveThePicturesScales) {
    testsupport::TestRuntime t;
    // A pad of 200 x 100 with its draw area at (20, 10), 150 x 80, shown at the zoom factor 2.
    auto padArt = pad(200, 100, 0x336699);
    auto overlay = pad(10, 10, 0xFFFFFF);
    overlay->setX(380);
    padArt->addChild(overlay);
    auto holder = pad(0, 0, 0);
    padArt->setScale(2);
    holder->addChild(padArt);
    CanvasView canvas(100, 100, 0, 0, pad(1, 1, 0));
    canvas.setBaseZoom(0.5);
    canvas.updateCanvasSize(300, 160, 40, 20, holder, overlay, nullptr, false, 0.5);
    auto paint = std::make_shared<Bitmap>(std::make_shared<BitmapData>(150, 80, 0xFFFF0000));
    canvas.setDrawing(paint);
    canvas.setZoom(1.7);  // the pictures do not depend on the zoom

    const auto drawing = canvas.getDrawing();
    EXPECT_EQ(drawing->rect(), (IntRect{0, 0, 150, 80}));
    EXPECT_EQ(drawing->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(drawing->getPixel32(149, 79), 0xFFFF0000u);
    const auto composite = canvas.getDrawingWithBackground();
    EXPECT_EQ(composite->rect(), (IntRect{0, 0, 200, 100}));
    EXPECT_EQ(composite->getPixel32(5, 5), 0xFF336699u);
    EXPECT_EQ(composite->getPixel32(100, 50), 0xFFFF0000u);
    EXPECT_EQ(composite->getPixel32(192, 2), 0xFFFFFFFFu);  // the overlay, in canvas units
    EXPECT_EQ(composite->getPixel32(195, 95), 0xFF336699u);
}

TEST(CanvasView, DestroyEmptiesHistoryAndPictureWithoutASnapshot) {
    Painting p;
    p.canvas->setPaintMode(CanvasView::MODE_RAW);
    p.canvas->captureImage();
    p.tap({20, 20});
    p.canvas->destroy();
    EXPECT_TRUE(p.canvas->historyImages().empty());
    EXPECT_EQ(p.picture(), BitmapData(80, 60));
    // So the first stroke after a clear is not taken back.
    p.tap({50, 40});
    p.canvas->undo();
    EXPECT_GT(alphaAt(p.picture(), 50, 40), 0u);
}

TEST(CanvasView, TheBrushRingShowsTheBrushAtItsSizeOnScreen) {
    testsupport::TestRuntime t;
    CanvasView canvas(80, 60, 0, 0, nullptr);
    canvas.setSize(21);
    canvas.setZoom(2);
    const auto ring = canvas.getCircle();
    const platform::Rectangle bounds = ring->getBounds(ring.get());
    EXPECT_NEAR(bounds.width, 2 * 21.0 + 1, 0.05);  // the white ring's radius and its line
    EXPECT_NEAR(bounds.x, -21.5, 0.05);
    BitmapData shown(50, 50);
    platform::DrawOptions options;
    options.matrix = platform::Matrix::translation(25.5, 25.5);  // pixel centres on the radii
    platform::CpuRenderer::draw(shown, *ring, options);
    EXPECT_EQ(shown.getPixel32(25 + 21, 25), 0xFFFFFFFFu);
    EXPECT_EQ(shown.getPixel32(25 + 19, 25), 0xFF000000u);
    EXPECT_EQ(shown.getPixel32(25 + 20, 25) >> 24, 0u);
}
