/*
 * Runs the video mediator with the real player view and configuration model, and checks which
 * clips play, when the next one follows and when the player hides. Each test calls start() with
 * its own parameters and edition, puts a spot or a playlist into the configuration and only then
 * sends the showing notification. Results are read from the view's current clip and from a monitor
 * that logs the start of each step. The flags and the monitor are static, so TearDown puts both
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/MovieVO.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/model/vo/TrainVO.h"
#include "games/view/video/VideoMediator.h"
#include "games/view/video/VideoPlayerView.h"
#include "platform/core/Create.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Facade.h"
#include "platform/render/BitmapData.h"
#include "platform/system/SystemInfo.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using Params = std::map<std::string, std::string>;

namespace {

constexpr const char* kHub = "video-mediator-test";

// A spot whose train has stills that end after 0.2 s (no smallScale).
std::shared_ptr<games::SpotVO> spot(const std::string& id, int clips) {
    // Clips are named by id and index, "a0", "a1" and so on, which lets a test tell from the name
    // alone what is playing. The bombing is left unset, and such a spot is logged as "-".
    auto s = std::make_shared<games::SpotVO>();
    s->id = id;
    s->bitmapData = std::make_shared<platform::BitmapData>(8, 8, 0xFF00FF00);
    s->trainVO = std::make_shared<games::TrainVO>();
    for (int i = 0; i < clips; ++i) {
        auto c = std::make_shared<platform::MovieClip>();
        c->setName(id + std::to_string(i));
        s->trainVO->addMovie(c);
    }
    return s;
}

struct VideoMediatorTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1024, 768);
    std::shared_ptr<games::ConfigProxy> config;
    std::shared_ptr<games::VideoPlayerView> view;
    // The bombing id of each "onBombingMovieStart", "-" for none.
    std::vector<std::string> starts;

    void SetUp() override {
        ASSERT_TRUE(testsupport::loadContentPackage("assets/blackbook"));
        // Start parameters such as the mode can change these shared flags. They are restored
        // before and after each test, so that no test inherits another's mode.
        AppConsts::restoreInitialFlags();
        AppConsts::adjustConstsFromCompilerArgs();
        // The lambda holds a pointer to this fixture, so TearDown has to remove the monitor before
        // the fixture is destroyed.
        platform::Facade::setMonitor([this](const platform::Notification& n) {
            if (n.name() != AppConsts::ON_BOMBING_MOVIE_START) return;
            const auto* body = n.bodyAs<std::shared_ptr<games::BombingVO>>();
            // Both a body of another type and a null bombing inside the right type end up as "-".
            starts.push_back(body && *body ? (*body)->id : "-");
        });
    }
    void TearDown() override {
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(kHub);
        AppConsts::restoreInitialFlags();
    }
    // The order matters to the tests: edition and start information are in place before the
    // mediator is registered, since registration applies the scale mode and the play/pause switch.
    // The edition goes both into the system information and into the start information.
    void start(const Params& params = {}, platform::Edition edition = platform::Edition::Web) {
        t.runtime().provide(std::make_shared<platform::SystemInfo>(
            "Linux", platform::SystemInfo::versionTextFor(edition, "LNX")));
        auto hub = platform::Facade::getInstance(kHub);
        config = platform::create<games::ConfigProxy>();
        config->setStartInfo(platform::StartInfo("http://example.org/murovant/", params, edition));
        hub->registerProxy(config);
        view = platform::create<games::VideoPlayerView>();
        stage->addChild(view);
        hub->registerMediator(platform::create<games::VideoMediator>(view));
    }
    // Looks up the existing hub instead of creating one, so start() must have run before.
    void send(const std::string& name) { platform::Facade::find(kHub)->sendNotification(name); }
    std::string clipName() const { return view->clip() ? view->clip()->name() : ""; }
};

}  // namespace

// On this 1024 wide stage a zoomed container would have scale 1.28, so a scale of 1 shows that the
// parameter was obeyed.
TEST_F(VideoMediatorTest, RegistrationSetsTheScaleModeAndThePlayPauseSwitch) {
    start({{"zoomMovieToStage", "false"}, {"mode", "MODE_VIDEO"}});
    EXPECT_EQ(view->container()->scaleX(), 1) << "kept at its drawn size";
    auto s = spot("a", 1);
    // Forty frames make the clip an animated scene, which gives the tap something to pause.
    s->trainVO->getMovies()[0]->setTotalFrames(40);
    config->setSpot(s);
    send(AppConsts::SHOW_VIDEO);
    stage->input().press(5, 5);
    stage->input().release(5, 5);
    EXPECT_FALSE(view->clip()->isPlaying()) << "a tap pauses in the replay mode";
}

// The container is scaled by 1024 / 800 = 1.28 because zooming is the default. One spot with three
// clips then plays for two full passes.
TEST_F(VideoMediatorTest, TheDrawingJustMadeReplaysItsSpotsClipsOverAndOver) {
    start();
    EXPECT_NEAR(view->container()->scaleX(), 1024.0 / 800, 1e-9);
    auto s = spot("a", 3);
    s->bombingVO = std::make_shared<games::BombingVO>();
    s->bombingVO->id = "12";
    config->setSpot(s);
    send(AppConsts::SHOW_VIDEO);
    EXPECT_EQ(config->viewId(), AppConsts::VIEW_VIDEO);
    EXPECT_TRUE(view->visible());
    ASSERT_TRUE(view->clip());
    EXPECT_EQ(view->clip(), s->trainVO->getMovies()[0]);
    std::vector<std::string> played{clipName()};
    for (int i = 0; i < 5; ++i) {
        // A step lasts 0.2 s, so each 220 ms moves one clip on. After five moves, at 1100 ms, the
        // sixth clip is playing and would end at about 1200 ms.
        t.advance(220);
        played.push_back(clipName());
    }
    EXPECT_EQ(starts, std::vector<std::string>(6, "12"));
    // Three clips, each once a pass.
    for (const std::string& pass : {std::string("a0"), std::string("a1"), std::string("a2")}) {
        // Only the count within each pass is checked, which leaves the order of the clips inside a
        // pass open.
        EXPECT_EQ(std::count(played.begin(), played.begin() + 3, pass), 1);
        EXPECT_EQ(std::count(played.begin() + 3, played.end(), pass), 1);
    }
}

// Two spots with one clip each make the order of the playlist visible. The second has no bombing
// and is logged as "-". Both HIDE_VIDEO and START_PAINT must stop the player.
TEST_F(VideoMediatorTest, SavedBombingsPlayTheConfigurationsPlaylistUntilThePlayerHides) {
    start();
    auto first = spot("a", 1);
    first->bombingVO = std::make_shared<games::BombingVO>();
    first->bombingVO->id = "5";
    config->setMovieVO(std::make_shared<games::MovieVO>(games::MovieVO::Spots{first, spot("b", 1)}));
    send(AppConsts::SHOW_MOVIE);
    EXPECT_EQ(config->viewId(), AppConsts::VIEW_MOVIE);
    EXPECT_EQ(clipName(), "a0");
    t.advance(220);
    EXPECT_EQ(clipName(), "b0");
    EXPECT_EQ(starts, (std::vector<std::string>{"5", "-"}));

    send(AppConsts::HIDE_VIDEO);
    // Ten times the length of a step, so a step left running would have logged another start.
    t.advance(2000);
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(starts.size(), 2U) << "a hidden player plays no further step";

    send(AppConsts::SHOW_MOVIE);
    // After "b0" the two-entry playlist wraps round, so going on and starting over both give "a0"
    // here.
    EXPECT_EQ(clipName(), "a0") << "the playlist goes on where it stopped";
    send(AppConsts::START_PAINT);
    t.advance(2000);
    EXPECT_FALSE(view->visible());
}

TEST_F(VideoMediatorTest, TheReplayModeKeepsThePlayerOnHideVideo) {
    start({{"mode", "MODE_VIDEO"}});
    config->setMovieVO(std::make_shared<games::MovieVO>(games::MovieVO::Spots{spot("a", 2)}));
    send(AppConsts::SHOW_MOVIE);
    send(AppConsts::HIDE_VIDEO);
    // Twice the 0.5 s a fade takes: a hide that had been obeyed would be complete by now.
    t.advance(1000);
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(view->alpha(), 1);
}

// The clips get a small scale, so their steps would normally run a zoom lasting several seconds. A
// second start after 0.2 s can therefore only come from the cut. Once that cut has been used, the
// replay adds a single start and its step is still running 1000 ms later.
TEST_F(VideoMediatorTest, OnAndroidTheFirstStepOfARunIsCutShortOnce) {
    start({}, platform::Edition::Android);
    auto s = spot("a", 2);
    for (const auto& clip : s->trainVO->getMovies())
        clip->setProperty("smallScale", 0.5);
    config->setMovieVO(std::make_shared<games::MovieVO>(games::MovieVO::Spots{s}));
    send(AppConsts::SHOW_MOVIE);
    // The cut is bracketed: one start at 190 ms, two at 220 ms.
    t.advance(190);
    EXPECT_EQ(starts.size(), 1U);
    t.advance(30);
    EXPECT_EQ(starts.size(), 2U) << "after 0.2 s";
    send(AppConsts::HIDE_VIDEO);
    send(AppConsts::SHOW_MOVIE);
    t.advance(1000);
    EXPECT_EQ(starts.size(), 3U) << "later replays start normally";
}
