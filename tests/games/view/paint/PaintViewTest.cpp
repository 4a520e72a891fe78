#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "games/consts/AppConsts.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/BrushVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/model/vo/TrainVO.h"
#include "games/view/paint/PaintView.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/render/PngEncoder.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using games::PaintView;
using games::SpotVO;
using platform::Cursor;

namespace {

// A pad of w x h pad units whose draw area is the rectangle given.
std::shared_ptr<platform::MovieClip> pad(double w, double h, platform::Rectangle area) {
    auto pad = std::make_shared<platform::MovieClip>();
    auto face = std::make_shared<platform::Shape>();
    face->graphics().beginFill(0x808080);
    face->graphics().drawRect(0, 0, w, h);
    face->graphics().endFill();
    pad->addChild(face);
    auto drawArea = std::make_shared<platform::Shape>();
    drawArea->setName("drawArea");
    drawArea->graphics().beginFill(0xFFFFFF, 0);
    drawArea->graphics().drawRect(0, 0, area.width, area.height);
    drawArea->graphics().endFill();
    drawArea->setX(area.x);
    drawArea->setY(area.y);
    pad->addChild(drawArea);
    return pad;
}

// A spot as configured by default: zoom factor 2 applied to the pad, save zoom 0.5, zoomable.
std::shared_ptr<SpotVO> spot(std::shared_ptr<platform::MovieClip> trainPad, double zoomFactor = 2,
                             bool useZoomForScale = true, double saveZoom = 0.5) {
    auto s = std::make_shared<SpotVO>();
    s->zoomFactor = zoomFactor;
    s->useZoomForScale = useZoomForScale;
    s->saveZoom = saveZoom;
    s->zoom = true;
    s->trainVO = std::make_shared<games::TrainVO>();
    s->trainVO->addTrainPad([trainPad] { return trainPad; });
    return s;
}

// The paint screen on a 400 x 240 stage (app scale 0.5), shown, with a pad of 200 x 120 whose draw area
// is 180 x 60 at (10, 25): in canvas units 400 x 240 with the draw area 360 x 120 at (20, 50). At the
// fit zoom 0.25 the canvas shows 100 x 60 at (150, 90).
struct PaintViewTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(400, 240);
    platform::HeadlessHost host{t.runtime(), stage};
    std::shared_ptr<PaintView> view;
    std::shared_ptr<SpotVO> wall = spot(pad(200, 120, {10, 25, 180, 60}));
    std::vector<std::string> requests;

    void SetUp() override {
        ASSERT_TRUE(testsupport::loadContentPackage("assets/overlays"));
        view = std::make_shared<PaintView>();
        view->addEventListener<corelib::ViewToMediatorNotificationEvent>(
            corelib::ViewToMediatorNotificationEvent::NOTIFICATION,
            std::function<void(corelib::ViewToMediatorNotificationEvent&)>(
                [this](corelib::ViewToMediatorNotificationEvent& e) { requests.push_back(e.noteName); }));
        stage->addChild(view);
        view->setVisible(true);
        view->setAlpha(1);
        view->setBrush(games::BrushVO(10, 0, 0x00FF00, 1));
        requests.clear();  // the placement when it was added
    }
    games::CanvasView& canvas() const { return *view->canvas(); }
    // The stage point of a point in canvas units.
    platform::Point at(double x, double y) const { return canvas().localToGlobal({x, y}); }
    void press(double x, double y) { host.press(at(x, y).x, at(x, y).y); }
    bool requested(const std::string& name) const {
        return std::find(requests.begin(), requests.end(), name) != requests.end();
    }
};

}  // namespace

TEST_F(PaintViewTest, ASpotIsSetUpAtTheFitZoomCentredOnItsEmptyPad) {
    EXPECT_EQ(view->dragHint()->className(), "DragCanvasMc");
    EXPECT_FALSE(view->dragHint()->visible());
    view->setSpot(wall);
    EXPECT_EQ(canvas().canvasWidth(), 360);
    EXPECT_EQ(canvas().canvasHeight(), 120);
    EXPECT_EQ(canvas().canvasX(), 20);
    EXPECT_EQ(canvas().canvasY(), 50);
    EXPECT_EQ(canvas().baseZoom(), 0.5);
    EXPECT_EQ(canvas().saveZoom(), 0.5);
    EXPECT_EQ(view->zoom(), 0.25);
    EXPECT_EQ(canvas().zoom(), 0.25);
    EXPECT_DOUBLE_EQ(canvas().x(), 150);
    EXPECT_DOUBLE_EQ(canvas().y(), 90);
    EXPECT_FALSE(view->moveEnabled());
    EXPECT_EQ(canvas().historyImages().size(), 1u);  // the empty pad
    EXPECT_EQ(requests, std::vector<std::string>{AppConsts::ENABLE_SAVE_BUTTONS});
    // The pictures: the draw area at the save zoom, the pad at its size as drawn.
    const auto layer = view->getCanvasBitmap();
    EXPECT_EQ(layer->width(), 180);
    EXPECT_EQ(layer->height(), 60);
    const auto composite = view->getCompleteBitmap();
    EXPECT_EQ(composite->width(), 200);
    EXPECT_EQ(composite->height(), 120);

    // The spot already on the canvas keeps drawing, history and zoom (the return from the replay).
    canvas().captureImage();
    view->zoomRotate();
    view->setSpot(wall);
    EXPECT_EQ(canvas().historyImages().size(), 2u);
    EXPECT_EQ(view->zoom(), 0.5);
    // Forgotten, the same spot is set up afresh.
    view->setSpot(nullptr);
    view->setSpot(wall);
    EXPECT_EQ(canvas().historyImages().size(), 1u);
    EXPECT_EQ(view->zoom(), 0.25);
}

TEST_F(PaintViewTest, ZoomLevelsCycleAndMovingIsOnExactlyAwayFromTheFitZoom) {
    view->setSpot(wall);
    requests.clear();
    view->zoomRotate();
    EXPECT_EQ(view->zoom(), 0.5);
    EXPECT_TRUE(view->moveEnabled());
    EXPECT_TRUE(requested(AppConsts::ENABLE_ZOOM_AND_MOVE));
    EXPECT_DOUBLE_EQ(canvas().x(), 100);
    EXPECT_DOUBLE_EQ(canvas().y(), 60);
    view->zoomRotate();
    EXPECT_EQ(view->zoom(), 1);
    EXPECT_DOUBLE_EQ(canvas().x(), 0);  // as wide as the stage
    EXPECT_DOUBLE_EQ(canvas().y(), 0);
    view->zoomRotate();
    EXPECT_EQ(view->zoom(), 0.25);
    EXPECT_FALSE(view->moveEnabled());
    view->zoomRotate();
    EXPECT_EQ(view->zoom(), 0.5);

    // A resize keeps the zoom, which now differs from the new fit zoom; the next step goes to that.
    host.resize(600, 360);
    EXPECT_EQ(view->zoom(), 0.5);
    EXPECT_TRUE(view->moveEnabled());
    view->zoomRotate();
    EXPECT_EQ(view->zoom(), 0.375);

    // The zoom of a full-screen change is stage width / 800 and stays so through the resizes that come
    // with it, until the writer steps the zoom.
    view->zoomIn();
    EXPECT_EQ(view->zoom(), 0.75);
    host.resize(400, 240);
    EXPECT_EQ(view->zoom(), 0.5);
    view->zoomRotate();
    EXPECT_EQ(view->zoom(), 1);
    host.resize(600, 360);
    EXPECT_EQ(view->zoom(), 1);

    // A spot that may not zoom takes only the fit zoom.
    auto fixed = spot(pad(200, 120, {10, 25, 180, 60}));
    fixed->zoom = false;
    view->setSpot(fixed);
    view->zoomRotate();
    view->zoomIn();
    EXPECT_EQ(view->zoom(), 0.375);

    // With a zoom factor of 1 the fit zoom equals stage width / 800: fit, 1.5 x fit, 4 x fit.
    host.resize(400, 240);
    view->setSpot(spot(pad(400, 240, {20, 50, 360, 120}), 1));
    EXPECT_EQ(view->zoom(), 0.5);
    view->zoomRotate();
    EXPECT_EQ(view->zoom(), 0.75);
    view->zoomRotate();
    EXPECT_EQ(view->zoom(), 2);
    view->zoomRotate();
    EXPECT_EQ(view->zoom(), 0.5);
}

TEST_F(PaintViewTest, PressesPaintInTheZoneAndMoveTheCanvasOutsideItOrInHandMode) {
    view->setSpot(wall);
    // At the fit zoom even a press beside the draw area paints.
    press(10, 100);
    EXPECT_TRUE(canvas().isPainting());
    EXPECT_FALSE(view->moving());
    host.release(0, 0);
    host.wait(100);

    view->zoomRotate();  // 0.5: the canvas shows 200 x 120 at (100, 60)
    press(10, 100);
    EXPECT_FALSE(canvas().isPainting());
    EXPECT_TRUE(view->moving());
    // It follows the pointer sideways; shorter than the stage, it keeps its height.
    host.move(at(10, 100).x + 30, at(10, 100).y + 40);
    EXPECT_DOUBLE_EQ(canvas().x(), 130);
    EXPECT_DOUBLE_EQ(canvas().y(), 60);
    host.move(500, 115);
    EXPECT_DOUBLE_EQ(canvas().x(), 200);  // its right edge stops at the stage's
    // A release anywhere ends the move, also beyond the screen.
    host.release(500, 300);
    EXPECT_FALSE(view->moving());
    host.move(10, 10);
    EXPECT_DOUBLE_EQ(canvas().x(), 200);

    // Within the zone, and within the border above the draw area, it paints.
    press(100, 10);
    EXPECT_TRUE(canvas().isPainting());
    host.release(0, 0);
    host.wait(100);

    // Hand mode: every press moves, also at the fit zoom.
    view->zoomFit();
    view->setHandMode(true);
    press(100, 100);
    EXPECT_FALSE(canvas().isPainting());
    EXPECT_TRUE(view->moving());
    host.release(0, 0);
    view->setHandMode(false);
    press(100, 100);
    EXPECT_TRUE(canvas().isPainting());
    host.release(0, 0);
    host.wait(100);

    // Disabled painting takes no press; enabling it again asks for the save buttons.
    view->disablePainting();
    press(100, 100);
    EXPECT_FALSE(canvas().isPainting());
    requests.clear();
    view->enablePainting();
    EXPECT_EQ(requests, std::vector<std::string>{AppConsts::ENABLE_SAVE_BUTTONS});
    press(100, 100);
    EXPECT_TRUE(canvas().isPainting());
    EXPECT_EQ(requests.back(), AppConsts::CANVAS_PAINT_START);
}

TEST_F(PaintViewTest, AnExistingBombingsPictureIsFittedToTheDrawArea) {
    // Draw area 800 canvas units wide (the pad is not scaled); the shown width of each picture.
    const struct {
        double saveZoom;
        int width;
        int shownWidth;
    } cases[] = {{0.5, 780, 800}, {0.5, 400, 800}, {1, 395, 800}, {1, 390, 390}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        auto s = spot(pad(800, 300, {0, 0, 800, 200}), 2, false, c.saveZoom);
        s->bitmap = std::make_shared<platform::Bitmap>(
            std::make_shared<platform::BitmapData>(c.width, 20, 0xFF00FF00));
        view->setSpot(s);
        ASSERT_EQ(canvas().historyImages().size(), 1u);
        const platform::BitmapData& base = *canvas().historyImages()[0];
        int covered = 0;
        for (int x = 0; x < base.width(); ++x)
            covered += (base.getPixel32(x, 5) >> 24) > 128;
        EXPECT_EQ(covered, c.shownWidth);
        // The spot's own picture stays as it was.
        EXPECT_EQ(s->bitmap->scaleX(), 1);
    }
}

TEST_F(PaintViewTest, ABombingsPictureBecomesTheBaseWhenItArrivesAndAFailedOneLeavesNone) {
    auto sources = std::make_shared<platform::AssetSources>();
    sources->setContent(std::make_shared<platform::ContentFolderSource>(t.tempDir() / "content", t.loop()));
    t.runtime().provide(sources);
    std::filesystem::create_directories(t.tempDir() / "content");
    std::string error;
    // A paint layer as saved: the draw area at the save zoom, 180 x 60.
    ASSERT_TRUE(platform::PngEncoder::save(platform::BitmapData(180, 60, 0xFF0000FF),
                                           t.tempDir() / "content/b.png", error))
        << error;
    wall->bombingVO = std::make_shared<games::BombingVO>();
    wall->bombingVO->image = "b.png";
    view->setSpot(wall);
    EXPECT_TRUE(canvas().historyImages().empty());
    // Paint put on while it loads is replaced by the picture.
    canvas().captureImage();
    for (int turn = 0; turn < 20 && canvas().historyImages().size() < 2; ++turn)
        host.wait(20);
    ASSERT_EQ(canvas().historyImages().size(), 2u);
    EXPECT_EQ(canvas().historyImages()[0]->getPixel32(300, 100), 0xFF0000FFu);  // over the whole draw area

    auto missing = spot(pad(200, 120, {10, 25, 180, 60}));
    missing->bombingVO = std::make_shared<games::BombingVO>();
    missing->bombingVO->image = "none.png";
    view->setSpot(missing);
    host.wait(400);
    EXPECT_TRUE(canvas().historyImages().empty());

    // A picture still on its way when another spot opens stays off that spot's canvas.
    view->setSpot(wall);
    view->setSpot(spot(pad(200, 120, {10, 25, 180, 60})));
    host.wait(400);
    ASSERT_EQ(canvas().historyImages().size(), 1u);
    EXPECT_EQ(canvas().historyImages()[0]->getPixel32(300, 100), 0u);
}

TEST_F(PaintViewTest, TheBrushRingAndTheMoveHintFollowThePointerOverTheCanvas) {
    view->setSpot(wall);
    host.move(at(100, 100).x, at(100, 100).y);
    host.wait(20);
    ASSERT_TRUE(view->brushRing());
    EXPECT_EQ(view->getChildIndex(view->brushRing().get()), view->numChildren() - 1);
    EXPECT_TRUE(view->brushRing()->visible());
    EXPECT_EQ(stage->shownCursor(), Cursor::Hidden);
    // Outside the zone at the fit zoom: nothing to move, so no hand and no hint.
    host.move(at(10, 100).x, at(10, 100).y);
    host.wait(20);
    EXPECT_FALSE(view->brushRing()->visible());
    EXPECT_NE(stage->shownCursor(), Cursor::Hidden);
    EXPECT_NE(stage->shownCursor(), Cursor::Hand);
    EXPECT_FALSE(view->dragHint()->visible());

    view->zoomRotate();
    host.move(at(10, 100).x, at(10, 100).y);
    host.wait(20);
    EXPECT_EQ(stage->shownCursor(), Cursor::Hand);
    EXPECT_TRUE(view->dragHint()->visible());
    host.wait(200);
    EXPECT_EQ(view->dragHint()->alpha(), 1);
    EXPECT_DOUBLE_EQ(view->dragHint()->x(), at(10, 100).x);
    // Back inside the zone the hint fades out and the ring shows.
    host.move(at(100, 100).x, at(100, 100).y);
    host.wait(20);
    EXPECT_TRUE(view->brushRing()->visible());
    EXPECT_EQ(stage->shownCursor(), Cursor::Hidden);
    host.wait(250);
    EXPECT_FALSE(view->dragHint()->visible());
    // Leaving the canvas takes the ring away and gives the cursor back.
    host.move(399, 1);
    host.wait(20);
    EXPECT_FALSE(view->brushRing());
    EXPECT_EQ(stage->shownCursor(), Cursor::Arrow);
}

TEST_F(PaintViewTest, ShowWaitsASecondAndHideClearsAtTheEndOfItsFadeUnlessASpotCameMeanwhile) {
    view->setVisible(false);
    view->setAlpha(0);
    view->setSpot(wall);
    view->show();
    // Unseen during the delay, the screen takes no presses: no stroke waits to appear with it.
    host.wait(500);
    EXPECT_FALSE(view->visible());
    requests.clear();
    const auto historyBefore = canvas().historyImages().size();
    press(200, 120);
    host.release(at(200, 120).x, at(200, 120).y);
    EXPECT_FALSE(requested(AppConsts::CANVAS_PAINT_START));
    EXPECT_EQ(canvas().historyImages().size(), historyBefore);
    host.wait(500);
    EXPECT_EQ(view->alpha(), 0);
    host.wait(10);
    EXPECT_TRUE(view->visible());
    host.wait(500);
    EXPECT_EQ(view->alpha(), 1);
    view->setSpot(nullptr);

    view->setSpot(wall);
    view->hide();
    view->setSpot(nullptr);
    host.wait(510);
    EXPECT_FALSE(view->visible());
    EXPECT_TRUE(canvas().historyImages().empty());

    // A spot set up during the fade keeps its base snapshot.
    view->show();
    host.wait(1510);
    view->hide();
    view->setSpot(nullptr);
    view->setSpot(wall);
    view->show();
    host.wait(510);
    EXPECT_EQ(canvas().historyImages().size(), 1u);
}
