/*
 * Drives the real LoaderView and LoaderMediator on a hub of their own, on a clock that moves only
 * when a test advances it. A test calls start() or wires the same pieces by hand, sends
 * notifications as the rest of the program would, steps the clock and reads the display tree. What
 * goes the other way, from the splash to the hub, is caught by a Facade monitor that notes the
 * time of each LOAD_ASSETS. Times are checked one millisecond before and exactly at an edge, so
 * changing a delay or a fade length in the view breaks these tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/view/loader/LoaderMediator.h"
#include "games/view/loader/LoaderView.h"
#include "platform/assets/ClassSpace.h"
#include "platform/core/Create.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Facade.h"
#include "platform/text/TextField.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;

namespace {

constexpr const char* kHub = "LoaderTest";

struct LoaderTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Facade> hub = platform::Facade::getInstance(kHub);
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1600, 960);
    std::shared_ptr<platform::Sprite> layer = std::make_shared<platform::Sprite>();
    std::shared_ptr<games::LoaderView> view;
    // Clock time in milliseconds of each LOAD_ASSETS, so its size also tells how often the loading
    // was requested.
    std::vector<double> loadAssetsAt;

    void SetUp() override {
        stage->addChild(layer);
        // The monitor belongs to the Facade class and not to this hub, and it captures the
        // fixture. TearDown has to take it off again, or the next test's notifications would reach
        // a destroyed object.
        platform::Facade::setMonitor([this](const platform::Notification& n) {
            if (n.name() == AppConsts::LOAD_ASSETS) loadAssetsAt.push_back(t.loop().now());
        });
    }
    void TearDown() override {
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(kHub);
    }
    // The start-up's part: the configuration model, then the splash in its layer with its mediator.
    void start(std::map<std::string, std::string> params = {}) {
        // start() can run several times within one test, so the package is loaded only while its
        // design class is not yet defined in the current class space.
        if (!platform::ClassSpace::current().has(games::LoaderView::DESIGN)) {
            ASSERT_TRUE(testsupport::loadContentPackage("boot"));
        }
        auto config = platform::create<games::ConfigProxy>();
        config->setStartInfo(platform::StartInfo("app:/murovant", std::move(params), platform::Edition::Web));
        hub->registerProxy(config);
        view = std::make_shared<games::LoaderView>();
        layer->addChild(view);
        hub->registerMediator(platform::create<games::LoaderMediator>(view));
    }
    platform::MovieClip& design() const { return *view->getChild<platform::MovieClip>("design"); }
    platform::DisplayObject& splash() const { return *design().getChildByName("splash"); }
    platform::TextField& text() const { return *design().getChild<platform::TextField>("loadingTxt"); }
};

}  // namespace

TEST_F(LoaderTest, TheIntroFadesTheArtInAndItsEndStartsTheLoadingAtTwoSeconds) {
    start();
    EXPECT_EQ(design().className(), "LoaderView_design");
    EXPECT_DOUBLE_EQ(view->scaleX(), 2);  // a centred screen, fitted to the width
    EXPECT_EQ(text().text(), "loading... 0%");
    EXPECT_TRUE(text().defaultTextFormat().bold);  // the drawn look
    EXPECT_EQ(splash().alpha(), 0);
    EXPECT_EQ(text().alpha(), 0);

    t.advance(1000);
    EXPECT_EQ(splash().alpha(), 0);
    t.advance(500);
    // The art fades from 1000 to 2000 ms. At 1500 ms half the time has passed, and a quadratic
    // ease-out gives 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_NEAR(splash().alpha(), 0.75, 1e-9);  // eased out: three quarters at half time
    EXPECT_EQ(text().alpha(), 0);
    // This stops at 1999 ms, the last moment at which neither the request nor the finished flag
    // may be there.
    t.advance(499);
    EXPECT_TRUE(loadAssetsAt.empty());
    EXPECT_FALSE(view->animationComplete());
    t.advance(1);
    EXPECT_EQ(loadAssetsAt, std::vector<double>{2000});
    EXPECT_TRUE(view->animationComplete());
    EXPECT_EQ(splash().alpha(), 1);
    EXPECT_EQ(text().alpha(), 0);
    // The text starts to fade in only after the intro's end, so at 2500 ms it is still part way.
    t.advance(500);
    EXPECT_GT(text().alpha(), 0.5);
    EXPECT_LT(text().alpha(), 1);
    t.advance(3000);
    EXPECT_EQ(text().alpha(), 1);
    EXPECT_EQ(loadAssetsAt.size(), 1u);
}

// Percents are rounded to the nearest whole: 0.125 is 12.5 and shows 13, 0.124 shows 12. With
// MODE_VIDEO the assets fill the first half and the trains the second: assets at 0.25 give 12.5,
// shown as 13, and trains at 0.5 give 50 + 25 = 75. Without that mode the trains have no share of
// the bar, so 0.3 shows 100 and not 30.
TEST_F(LoaderTest, ProgressShowsWholePercentsAndTheReplayModeSplitsTheBarInHalves) {
    const struct {
        const char* mode;
        std::string note;
        double progress;
        const char* shown;
    } cases[] = {
        {"", AppConsts::UPDATE_ASSETS_LOAD_PROGRESS, 0.125, "loading... 13%"},
        {"", AppConsts::UPDATE_ASSETS_LOAD_PROGRESS, 0.124, "loading... 12%"},
        {"", AppConsts::UPDATE_ASSETS_LOAD_PROGRESS, 1, "loading... 100%"},
        {"", AppConsts::UPDATE_TRAINS_LOAD_PROGRESS, 0.3, "loading... 100%"},
        {"MODE_VIDEO", AppConsts::UPDATE_ASSETS_LOAD_PROGRESS, 1, "loading... 50%"},
        {"MODE_VIDEO", AppConsts::UPDATE_ASSETS_LOAD_PROGRESS, 0.25, "loading... 13%"},
        {"MODE_VIDEO", AppConsts::UPDATE_TRAINS_LOAD_PROGRESS, 0, "loading... 50%"},
        {"MODE_VIDEO", AppConsts::UPDATE_TRAINS_LOAD_PROGRESS, 0.5, "loading... 75%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.note + " " + std::to_string(c.progress));
        // A new core for each row keeps the configuration and mediator of the row before from
        // answering. The pointer has to be fetched again, since the old one still holds the
        // removed core.
        platform::Facade::removeCore(kHub);
        hub = platform::Facade::getInstance(kHub);
        start({{"mode", c.mode}});
        hub->sendNotification(c.note, c.progress);
        EXPECT_EQ(text().text(), c.shown);
        layer->removeChildren();
    }
    // A body of another type changes nothing.
    hub->sendNotification(std::string(AppConsts::UPDATE_ASSETS_LOAD_PROGRESS), 1);
    // The body was the int 1, not a double. Had it been accepted, the last row's replay mode would
    // have turned the 75% into 50%.
    EXPECT_EQ(text().text(), "loading... 75%");
}

TEST_F(LoaderTest, LoadingDoneFadesTheSplashOutAfterAPauseAndRemovesIt) {
    start();
    t.advance(3000);
    hub->sendNotification(AppConsts::TRAINS_LOADED);
    hub->sendNotification(AppConsts::DISTRIBUTE_ASSETS_COMMAND);
    // The fade out is a pause of 1000 ms and then 500 ms of fading. The steps here add up to 1250,
    // 1499 and 1500 ms, and the view leaves its layer exactly at the last one.
    t.advance(1000);
    EXPECT_EQ(view->alpha(), 1);
    t.advance(250);
    EXPECT_GT(view->alpha(), 0.5);  // eased in: slow at first
    EXPECT_LT(view->alpha(), 1);
    t.advance(249);
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(view->parent(), layer.get());
    t.advance(1);
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(view->parent(), nullptr);

    // Later train loads reach the removed splash and change nothing on the screen.
    hub->sendNotification(AppConsts::UPDATE_TRAINS_LOAD_PROGRESS, 0.5);
    hub->sendNotification(AppConsts::TRAINS_LOADED);
    t.advance(2000);
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(LoaderTest, ASecondHideWhileTheFirstIsPendingStartsTheFadeOver) {
    start();
    t.advance(3000);
    hub->sendNotification(AppConsts::DISTRIBUTE_ASSETS_COMMAND);
    t.advance(800);
    hub->sendNotification(AppConsts::TRAINS_LOADED);
    // The first hide alone would have ended at 1500 ms. The second comes at 800 and starts the
    // pause again, so the view is still opaque at 1800, still in its layer at 2299 and gone at
    // 2300.
    t.advance(1000);
    EXPECT_EQ(view->alpha(), 1);
    t.advance(499);
    EXPECT_EQ(view->parent(), layer.get());
    t.advance(1);
    EXPECT_EQ(view->parent(), nullptr);
}

// Wires the parts by hand because start() would load the package. Without art there is no text
// field to write a percent into, so the progress note must pass harmlessly, and the request still
// comes at 2000 ms.
TEST_F(LoaderTest, WithoutTheBootPackageTheIntroStillStartsTheLoading) {
    auto config = platform::create<games::ConfigProxy>();
    hub->registerProxy(config);
    view = std::make_shared<games::LoaderView>();
    layer->addChild(view);
    hub->registerMediator(platform::create<games::LoaderMediator>(view));
    EXPECT_TRUE(t.log().contains("no art for the loader splash", platform::Level::Warn));
    hub->sendNotification(AppConsts::UPDATE_ASSETS_LOAD_PROGRESS, 0.5);
    t.advance(2000);
    EXPECT_EQ(loadAssetsAt, std::vector<double>{2000});
}
