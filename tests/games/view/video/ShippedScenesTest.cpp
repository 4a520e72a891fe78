/*
 * Plays the shipped scenes of each listed package through a VideoPlayerView and compares pictures
 * of their start and end with stored goldens. The fixture loads the packages, puts the view on a
 * stage and hands it a picture as large as the package's own draw area. The parameterized test
 * then asks scenes() for the clips, runs them one after another on the same view and lets shoot()
 * write small copies of the replay. Scenes move on only when the test advances the runtime. A
 * separate test pins the length and end position of one still.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/view/video/VideoEvent.h"
#include "games/view/video/VideoPlayerView.h"
#include "platform/assets/ClassSpace.h"
#include "platform/assets/Package.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/core/Create.h"
#include "platform/display/Stage.h"
#include "platform/render/BitmapData.h"
#include "platform/render/CpuRenderer.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestRuntime.h"

using games::VideoPlayerView;

namespace {

// The player with one shipped train package in the run's class space, and a picture of the pad's draw
// area to project: stripes, and a cyan corner where the picture's top-left corner is.
struct ShippedScenes : ::testing::TestWithParam<const char*> {
    // Declared first, so the runtime is built before the stage and the view and is destroyed after
    // them.
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<VideoPlayerView> view;
    int finished = 0;

    void SetUp() override {
        games::AppConsts::restoreInitialFlags();
        ASSERT_TRUE(testsupport::loadContentPackage("assets/blackbook"));
        ASSERT_TRUE(testsupport::loadContentPackage(std::string("trains/") + GetParam()));
        view = platform::create<VideoPlayerView>();
        stage->addChild(view);
        view->addEventListener(games::VideoEvent::VIDEO_FINISH, [this](platform::Event&) { ++finished; });
        const auto pad =
            platform::ClassSpace::current().symbol(std::string("assets::") + GetParam() + "_pad");
        ASSERT_TRUE(pad && pad->child("drawArea"));
        const auto& area = pad->child("drawArea")->shapes.at(0);
        auto picture = std::make_shared<platform::BitmapData>(static_cast<int>(area.width),
                                                              static_cast<int>(area.height), 0xFFFFD23F);
        for (int x = 0; x < picture->width(); x += 80)
            picture->fillRect({x, 0, 40, picture->height()}, 0xFFFF2E88);
        // Drawn after the stripes, because it has to cover the top of the first one.
        picture->fillRect({0, 0, 60, 60}, 0xFF19D3FF);
        view->setTrainImage(picture);
    }
    std::vector<std::string> scenes() const {
        // The match includes the folder and the extension because the names overlap:
        // "trains/wall.mvp" is found neither in "trains/wall_berlin.mvp" nor in
        // "trains/bushwick_wall.mvp".
        for (const auto& package : platform::ClassSpace::current().packages())
            if (package->origin().find(std::string("trains/") + GetParam() + ".mvp") != std::string::npos) {
                auto names = package->exportNames();
                names.erase(names.begin());
                return names;
            }
        return {};
    }
    // What the replay's 800 x 480 view shows, at a fifth of its size, into the target at y.
    void shoot(platform::BitmapData& target, int y) const {
        platform::DrawOptions options;
        // Scales by 0.2 and shifts down by y, so 800 x 480 becomes 160 x 96.
        options.matrix = platform::Matrix{0.2, 0, 0, 0.2, 0, static_cast<double>(y)};
        platform::CpuRenderer::draw(target, *view->videoHolder(), options);
    }
};

}  // namespace

// Each scene at the start of its zoom (above) and at its end (below), with the picture on its painted
// surface.
TEST_P(ShippedScenes, EachStillShowsThePictureOnThePaintedSurfaceFromStartToEnd) {
    const auto names = scenes();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto clip = platform::SymbolBuilder::create(name);
        ASSERT_TRUE(clip);
        const double seconds = clip->numberProperty("time").value_or(5);
        // The view and its listener serve all scenes of the package, so the count starts again for
        // each one.
        finished = 0;
        // Room for two shots of 160 x 96, one at y 0 and one at y 96.
        platform::BitmapData shot(160, 192, 0xFF000000);
        view->startVideo(clip, 0);
        shoot(shot, 0);
        // The zoom waits 300 ms and then runs for the scene's time, and 20 ms more carry it past
        // the end. With the default of 5 seconds that is 5320 ms.
        t.advance(300 + seconds * 1000 + 20);
        ASSERT_EQ(finished, 1);
        shoot(shot, 96);
        // The golden is named after the package and the part behind the colons:
        // "assets::berghain_2" in berghain becomes "berghain_berghain_2". A mismatch does not stop
        // the loop, so the remaining scenes are still compared.
        EXPECT_TRUE(testsupport::matchesGolden(
            shot, "games/view/video", std::string(GetParam()) + "_" + name.substr(name.find("::") + 2)));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTrain, ShippedScenes,
                         ::testing::Values("wall_berlin", "bushwick_wall", "nyc_hudson_yard", "truck",
                                           "garage", "playground_wall", "berghain", "video_wall",
                                           "wall_berlin_u", "wall_berlin_u_b", "wall"));

TEST(ShippedScene, TheClubsWideStillZoomsForSevenSeconds) {
    testsupport::TestRuntime t;
    ASSERT_TRUE(testsupport::loadContentPackage("assets/blackbook"));
    ASSERT_TRUE(testsupport::loadContentPackage("trains/berghain"));
    auto stage = std::make_shared<platform::Stage>(800, 480);
    auto view = platform::create<VideoPlayerView>();
    stage->addChild(view);
    int finished = 0;
    view->addEventListener(games::VideoEvent::VIDEO_FINISH, [&](platform::Event&) { ++finished; });
    auto clip = platform::SymbolBuilder::create("assets::berghain_2");
    ASSERT_TRUE(clip);
    view->startVideo(clip, 0);
    EXPECT_EQ(clip->scaleX(), 0.5);
    // The end is due at 7300 ms, so the two advances look at 7290 and at 7310 ms.
    t.advance(7000 + 300 - 10);
    EXPECT_EQ(finished, 0);
    t.advance(20);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(clip->x(), -584);
    EXPECT_EQ(clip->y(), -315);
}
