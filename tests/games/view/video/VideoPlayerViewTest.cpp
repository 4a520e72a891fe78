/*
 * Checks how VideoPlayerView plays a scene: fitting the stage, zooming or running frames,
 * projecting the picture between four markers, fading, and answering taps. Most scenes are small
 * clips built by scene() and still(), so a test can choose the markers, layer, frames and zoom
 * values it needs. The fixture puts the view on a stage, counts finish events and collects the
 * names of the notifications raised. Each test starts a clip with startVideo(), advances the
 * runtime by known times and reads the state just before and just after a change is due.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "games/consts/AppConsts.h"
#include "games/view/video/BlackBlende.h"
#include "games/view/video/VideoEvent.h"
#include "games/view/video/VideoPlayerView.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/core/Create.h"
#include "platform/display/Stage.h"
#include "platform/render/BitmapData.h"
#include "platform/render/BlurFilter.h"
#include "platform/render/CpuRenderer.h"
#include "platform/system/SystemInfo.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using games::VideoPlayerView;
using platform::MovieClip;

namespace {

// A scene clip made in code: corner markers at the corners of the rectangle, a drawing layer unless
// left out, and frames.
struct Scene {
    // The default corners span 300 x 200, wide enough that the picture is drawn without blur.
    double left = 100, top = 50, right = 400, bottom = 250;
    bool markers = true;
    bool container = true;
    int frames = 1;
};

std::shared_ptr<MovieClip> scene(const Scene& s = {}) {
    auto clip = std::make_shared<MovieClip>();
    clip->setName("scene");
    clip->setTotalFrames(s.frames);
    auto backdrop = std::make_shared<platform::Sprite>();
    backdrop->graphics().beginFill(0x336699);
    backdrop->graphics().drawRect(0, 0, 1200, 720);
    clip->addChild(backdrop);
    if (s.container) {
        auto layer = std::make_shared<MovieClip>();
        layer->setName("container");
        clip->addChild(layer);
    }
    if (s.markers) {
        // Clockwise from the top left: point1 is (100, 50), point2 (400, 50), point3 (400, 250)
        // and point4 (100, 250) by default. The order decides which corner of the picture lands on
        // which marker.
        const double corners[4][2] = {
            {s.left, s.top}, {s.right, s.top}, {s.right, s.bottom}, {s.left, s.bottom}};
        for (int i = 0; i < 4; ++i) {
            auto marker = std::make_shared<platform::Sprite>();
            marker->setName("point" + std::to_string(i + 1));
            marker->setX(corners[i][0]);
            marker->setY(corners[i][1]);
            clip->addChild(marker);
        }
    }
    return clip;
}

// A zero leaves the property unset instead of storing 0, so the same helper also makes clips on
// which the player must fall back to its defaults.
std::shared_ptr<MovieClip> still(double smallScale, double endX, double endY, double time = 0) {
    auto clip = scene();
    if (smallScale != 0) clip->setProperty("smallScale", smallScale);
    if (endX != 0) clip->setProperty("endX", endX);
    if (endY != 0) clip->setProperty("endY", endY);
    if (time != 0) clip->setProperty("time", time);
    return clip;
}

// The shipped replay art on a stage, and what the player raised.
struct VideoPlayerViewTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<VideoPlayerView> view;
    int finished = 0;
    std::vector<std::string> requests;

    void SetUp() override {
        ASSERT_TRUE(testsupport::loadContentPackage("assets/blackbook"));
        AppConsts::restoreInitialFlags();
        view = platform::create<VideoPlayerView>();
        stage->addChild(view);
        view->addEventListener(games::VideoEvent::VIDEO_FINISH, [this](platform::Event&) { ++finished; });
        view->addEventListener<corelib::ViewToMediatorNotificationEvent>(
            corelib::ViewToMediatorNotificationEvent::NOTIFICATION,
            [this](corelib::ViewToMediatorNotificationEvent& e) { requests.push_back(e.noteName); });
        // The size of this picture does not matter to the tests that measure the drawing, since
        // its corners are taken from the markers.
        view->setTrainImage(std::make_shared<platform::BitmapData>(64, 32, 0xFFFF0000));
    }
    // Replaces the system information in the running test. The view already exists by then, so
    // this works only as long as the view looks the edition up when it is shown or tapped.
    void edition(platform::Edition e) {
        t.runtime().provide(
            std::make_shared<platform::SystemInfo>("Linux", platform::SystemInfo::versionTextFor(e, "LNX")));
    }
    void tap() {
        // Outside the container: the background takes taps anywhere.
        stage->input().press(790, 5);
        stage->input().release(790, 5);
    }
    // The fade rests on frame 1, so a later frame means that it has been started.
    bool blendeStarted() const { return view->blende()->currentFrame() > 1; }
    platform::Rectangle drawn() const { return view->drawingLayer()->graphics().bounds(); }
};

}  // namespace

TEST_F(VideoPlayerViewTest, TheArtHasTheHolderAndTheFadeAtRest) {
    ASSERT_TRUE(view->videoHolder());
    ASSERT_TRUE(view->blende());
    EXPECT_GE(view->videoHolder()->numChildren(), 1) << "a first child for the clips to go above";
    EXPECT_TRUE(std::dynamic_pointer_cast<games::BlackBlende>(view->blende())) << "bound to its class";
    EXPECT_EQ(view->blende()->currentFrame(), 1);
    EXPECT_FALSE(view->blende()->isPlaying());
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(view->alpha(), 0);
}

TEST_F(VideoPlayerViewTest, TheContainerFitsTheStage) {
    // The expected values follow from an 800 x 480 design centred on the stage. At 1024 x 768 the
    // width limits the scale to 1.28, which gives a height of 614.4 and leaves (768 - 614.4) / 2 =
    // 76.8 above. At 2000 x 1000 the height alone would allow about 2.08, but the scale stays at
    // 1.75: 1400 x 840, with 300 at the side and 80 above. Without zoom the scale is 1 and only
    // the centring remains.
    const struct {
        int w, h;
        bool zoom;
        double scaleX, scaleY, x, y;
    } cases[] = {
        {2000, 1000, true, 1400.0 / 800, 840.0 / 480, 300, 80},
        {800, 600, true, 1, 1, 0, 60},
        {1024, 768, true, 1024.0 / 800, 614.4 / 480, 0, 76.8},
        {1200, 480, true, 1, 1, 200, 0},
        {1024, 768, false, 1, 1, 112, 144},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + (c.zoom ? " zoom" : ""));
        // An offset put there on purpose, so that the check for 0 below proves that fitting moves
        // the view back.
        view->setY(17);
        stage->setSize(c.w, c.h);
        view->setScaleMode(c.zoom);
        const auto& box = view->container();
        EXPECT_NEAR(box->scaleX(), c.scaleX, 1e-9);
        EXPECT_NEAR(box->scaleY(), c.scaleY, 1e-9);
        EXPECT_NEAR(box->x(), c.x, 1e-9);
        EXPECT_NEAR(box->y(), c.y, 1e-9);
        EXPECT_NEAR(view->background()->width(), c.w, 1e-6);
        EXPECT_NEAR(view->background()->height(), c.h, 1e-6);
        EXPECT_EQ(view->y(), 0);
    }
}

TEST_F(VideoPlayerViewTest, AStillZoomsFromItsSmallScaleAfterADelayAndFadesBeforeTheEnd) {
    auto clip = still(0.5, -584, -315, 7);
    view->startVideo(clip, 30);
    EXPECT_EQ(clip->parent(), view->videoHolder().get());
    // Index 0 belongs to the child that the art brings along, and the clip has to lie above it.
    EXPECT_EQ(view->videoHolder()->getChildIndex(clip.get()), 1);
    EXPECT_EQ(clip->scaleX(), 0.5);
    EXPECT_EQ(clip->x(), 0);
    t.advance(300);
    // Nothing has moved yet, as the first 300 ms are the delay.
    EXPECT_EQ(clip->scaleX(), 0.5);
    t.advance(3500);
    EXPECT_GT(clip->scaleX(), 0.5);
    EXPECT_LT(clip->scaleX(), 1);
    EXPECT_LT(clip->x(), 0);
    EXPECT_GT(clip->x(), -584);
    // The advances add up to 6980 ms here and to 7020 after the next one, either side of the
    // fade's start at 7000. The later pair, 7280 and 7320, does the same for the end at 7300.
    t.advance(3180);
    EXPECT_FALSE(blendeStarted());
    t.advance(40);
    EXPECT_TRUE(blendeStarted()) << "the fade starts at 7 s";
    EXPECT_EQ(finished, 0);
    t.advance(260);
    EXPECT_EQ(finished, 0);
    t.advance(40);
    EXPECT_EQ(finished, 1) << "the step ends with the zoom at 7.3 s";
    EXPECT_EQ(clip->scaleX(), 1);
    EXPECT_EQ(clip->x(), -584);
    EXPECT_EQ(clip->y(), -315);
    // Long after the end the count is still 1, so a step reports its finish once.
    t.advance(10000);
    EXPECT_EQ(finished, 1);
}

TEST_F(VideoPlayerViewTest, AStillWithoutTimeZoomsForFiveSecondsAndOneWithoutSmallScaleEndsAtOnce) {
    view->startVideo(still(0.67, -157, -154), 0);
    // Five seconds of zoom after the 300 ms delay end at 5300 ms, between the checks at 5280 and
    // 5320.
    t.advance(5280);
    EXPECT_EQ(finished, 0);
    t.advance(40);
    EXPECT_EQ(finished, 1);

    auto plain = still(0, -100, -100);
    view->startVideo(plain, 0);
    EXPECT_EQ(plain->scaleX(), 1);
    // Without a zoom the step ends between 180 and 220 ms. The count goes on from the first still,
    // hence 2.
    t.advance(180);
    EXPECT_EQ(finished, 1);
    t.advance(40);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(plain->x(), 0) << "no zoom";
}

TEST_F(VideoPlayerViewTest, AnAnimatedSceneFadesTenFramesBeforeItsLastAndEndsThere) {
    Scene s;
    s.frames = 100;
    auto clip = scene(s);
    view->startVideo(clip, 0);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->isPlaying());
    int fadeFrame = 0, endFrame = 0;
    // Steps a sixtieth of a second at a time and notes the clip's frame when the fade and the
    // finish are first seen. The limit of 200 keeps a scene that never ends from hanging the test;
    // endFrame then stays 0 and the check below fails.
    for (int frame = 0; frame < 200 && !endFrame; ++frame) {
        t.advance(1000.0 / 60);
        if (!fadeFrame && blendeStarted()) fadeFrame = clip->currentFrame();
        if (finished) endFrame = clip->currentFrame();
    }
    EXPECT_EQ(fadeFrame, 90);
    EXPECT_EQ(endFrame, 100);
    EXPECT_FALSE(clip->isPlaying());
    t.advance(1000);
    EXPECT_EQ(finished, 1);
}

TEST_F(VideoPlayerViewTest, ThePictureIsMappedOntoTheMarkersOfEachFrame) {
    Scene s;
    // More than one frame, so that the clip is still playing when a marker is moved and the
    // picture is drawn again.
    s.frames = 30;
    auto clip = scene(s);
    view->startVideo(clip, 0);
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(clip->getChildByName("point" + std::to_string(i))->visible());
    EXPECT_EQ(view->drawingLayer(), clip->getChild<platform::Sprite>("container"));
    // A layer at full opacity is lowered to 0.8 by the player.
    EXPECT_NEAR(view->drawingLayer()->alpha(), 0.8, 1e-9);
    auto box = drawn();
    EXPECT_NEAR(box.x, 100, 1e-6);
    EXPECT_NEAR(box.y, 50, 1e-6);
    EXPECT_NEAR(box.width, 300, 1e-6);
    EXPECT_NEAR(box.height, 200, 1e-6);

    // A marker that moves takes its corner of the picture along on the next frame.
    clip->getChildByName("point3")->setX(500);
    clip->getChildByName("point3")->setY(300);
    t.advance(1000.0 / 60);
    // Only point3 moved, from (400, 250) to (500, 300), so the bounds grow to 500 - 100 = 400 by
    // 300 - 50 = 250.
    box = drawn();
    EXPECT_NEAR(box.width, 400, 1e-6);
    EXPECT_NEAR(box.height, 250, 1e-6);
    EXPECT_TRUE(view->drawingLayer()->filters().empty()) << "wide enough for no blur";
}

TEST_F(VideoPlayerViewTest, ANarrowPictureIsBlurredTheMoreTheNarrowerItIs) {
    // From width 200 to 100 the blur grows by 0.8, which is 0.008 for each unit of width lost.
    const struct { double width, blur; } cases[] = {{200, 0.4}, {100, 1.2}};
    for (const auto& c : cases) {
        Scene s;
        s.right = s.left + c.width;
        view->startVideo(scene(s), 0);
        const auto& filters = view->drawingLayer()->filters();
        ASSERT_EQ(filters.size(), 1U) << c.width;
        // The cast gives null for another kind of filter, so it is asserted before the values are
        // read.
        const auto* blur = dynamic_cast<const platform::BlurFilter*>(filters[0].get());
        ASSERT_TRUE(blur);
        EXPECT_NEAR(blur->blurX(), c.blur, 1e-9);
        EXPECT_NEAR(blur->blurY(), c.blur, 1e-9);
        EXPECT_EQ(blur->quality(), 1);
    }
}

TEST_F(VideoPlayerViewTest, ASceneWithoutMarkersShowsNoPictureAndOneWithoutContainerGetsALayerBeneath) {
    Scene bare;
    bare.markers = false;
    view->startVideo(scene(bare), 0);
    EXPECT_TRUE(view->drawingLayer()->graphics().isEmpty());

    // Without point1 the picture stays away, and the other markers are hidden all the same, also on
    // later frames.
    Scene played;
    played.frames = 3;
    auto lacking = scene(played);
    lacking->removeChild(lacking->getChildByName("point1").get());
    view->startVideo(lacking, 0);
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_TRUE(view->drawingLayer()->graphics().isEmpty());
        for (const char* name : {"point2", "point3", "point4"})
            EXPECT_FALSE(lacking->getChildByName(name)->visible()) << name;
        // Shows a marker again by hand. The second pass finds it hidden only if the player hides
        // the markers on each frame, not just at the start.
        lacking->getChildByName("point3")->setVisible(true);
        t.advance(1000.0 / 60);
    }

    auto clip = still(0.5, -100, -50);
    clip->removeChild(clip->getChildByName("container").get());
    view->startVideo(clip, 0);
    // Kept in a variable of its own, because the next step gives the view another drawing layer
    // and this one is still asked for its parent afterwards.
    const auto layer = view->drawingLayer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->parent(), view->videoHolder().get());
    EXPECT_EQ(view->videoHolder()->getChildIndex(layer.get()), 1);
    // The holder's own child is at 0, the added layer at 1 and the clip at 2, so the picture lies
    // behind the scene.
    EXPECT_EQ(view->videoHolder()->getChildIndex(clip.get()), 2);
    EXPECT_NEAR(layer->alpha(), 0.8, 1e-9);
    EXPECT_FALSE(layer->graphics().isEmpty());
    // It zooms with its scene, so the picture stays on the wall.
    t.advance(5400);
    EXPECT_EQ(layer->scaleX(), clip->scaleX());
    EXPECT_EQ(layer->x(), clip->x());
    EXPECT_EQ(layer->y(), -50);

    // The next step takes the layer away with the clip; a drawn opacity other than full stays.
    auto next = scene();
    next->getChildByName("container")->setAlpha(0.6);
    view->startVideo(next, 0);
    EXPECT_EQ(layer->parent(), nullptr);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_NEAR(view->drawingLayer()->alpha(), 0.6, 1e-9);
}

TEST_F(VideoPlayerViewTest, HidingStopsTheStepForGood) {
    view->show();
    auto clip = still(0.5, -10, -10);
    view->startVideo(clip, 0);
    t.advance(1000);
    view->hide();
    // Far beyond the 5300 ms at which this still would have finished, so a timer left running
    // would show up in the count.
    t.advance(10000);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(blendeStarted()) << "the fade of a stopped step does not come later";
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(clip->parent(), view->videoHolder().get()) << "the clip stays until the next step";
}

TEST_F(VideoPlayerViewTest, TapsGoBackOrPauseAndAndroidIgnoresTheFirstAfterEachShowing) {
    Scene s;
    s.frames = 50;
    auto clip = scene(s);
    view->show();
    view->startVideo(clip, 0);
    tap();
    EXPECT_EQ(requests, std::vector<std::string>{AppConsts::BACK_BUTTON_CLICK});
    EXPECT_EQ(view->numberOfClicks(), 1);

    requests.clear();
    // From here a tap toggles the clip and sends no request. No time is advanced between the taps,
    // so the change in playing can only come from them.
    view->enablePlayPause(true);
    tap();
    EXPECT_FALSE(clip->isPlaying());
    tap();
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_TRUE(requests.empty());

    edition(platform::Edition::Android);
    view->enablePlayPause(false);
    // Two rounds, because show() sets the click count back to 0 and the first tap has to be
    // ignored again each time.
    for (int showing = 0; showing < 2; ++showing) {
        view->show();
        EXPECT_EQ(view->numberOfClicks(), 0);
        tap();
        EXPECT_TRUE(requests.empty());
        tap();
        EXPECT_EQ(requests, std::vector<std::string>{AppConsts::BACK_BUTTON_CLICK});
        requests.clear();
    }
}

TEST_F(VideoPlayerViewTest, ShowingAndHidingFadeOverHalfASecond) {
    view->show();
    EXPECT_TRUE(view->visible());
    t.advance(250);
    EXPECT_GT(view->alpha(), 0);
    EXPECT_LT(view->alpha(), 1);
    t.advance(300);
    EXPECT_EQ(view->alpha(), 1);
    view->hide();
    // Halfway through fading out the view must still be visible; it is hidden only once the fade
    // is over, checked here at 550 ms.
    t.advance(250);
    EXPECT_TRUE(view->visible());
    t.advance(300);
    EXPECT_FALSE(view->visible());
}

TEST_F(VideoPlayerViewTest, TheBerlinWallShowsThePictureOnItsWallAsDrawn) {
    ASSERT_TRUE(testsupport::loadContentPackage("trains/wall_berlin"));
    stage->setSize(400, 240);
    // Stripes, so that the mapping's corners and its direction show.
    auto picture = std::make_shared<platform::BitmapData>(720, 300, 0xFFFFD23F);
    for (int x = 0; x < 720; x += 90)
        picture->fillRect({x, 0, 45, 300}, 0xFFFF2E88);
    picture->fillRect({0, 0, 60, 60}, 0xFF19D3FF);
    // Replaces the fixture's plain red picture, and does so before startVideo() draws the first
    // projection.
    view->setTrainImage(picture);
    auto clip = platform::SymbolBuilder::create("assets::wall_berlin_1");
    ASSERT_TRUE(clip);
    view->startVideo(clip, 0);
    // The picture is taken 2.5 seconds after the delay, so the golden covers the projection during
    // the zoom and not only at its ends.
    t.advance(300 + 2500);
    platform::BitmapData shot(400, 240);
    platform::CpuRenderer::draw(shot, *view);
    EXPECT_TRUE(testsupport::matchesGolden(shot, "games/view/video", "wall_berlin_1"));
}
