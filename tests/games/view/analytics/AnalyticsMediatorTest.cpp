/*
 * Follows the page views that the analytics mediator reports, from registration to single
 * notifications. A recording tracker is provided to the runtime in place of a real one, and
 * settings give one account for each edition, so an entry reads like "W-1 /start". Registering the
 * mediator already reports a start, new or repeated, depending on a flag in the local store. After
 * that, certain notifications give a path, some of them with the id of the current spot. The tests
 * empty the tracker between steps to see what one step caused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "games/Launcher.h"
#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/SpotVO.h"
#include "games/view/analytics/AnalyticsMediator.h"
#include "platform/core/Create.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/host/native/FileStoreBackend.h"
#include "platform/mvc/Facade.h"
#include "platform/system/PageViewTracker.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemInfo.h"
#include "tests/support/StoreValuePrinter.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using platform::Edition;
using platform::Level;

namespace {

constexpr const char* kHub = "analytics-test";

// Keeps every page view as "account path".
struct RecordingTracker : platform::PageViewTracker {
    void trackPageview(const std::string& accountId, const std::string& pagePath) override {
        views.push_back(accountId + " " + pagePath);
    }
    std::vector<std::string> views;
};

struct AnalyticsMediatorTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
    // Kept from run() so that a test can change the current spot while the mediator is working.
    std::shared_ptr<games::ConfigProxy> config;

    void SetUp() override {
        // The flags are static and outlive a test, so they are put back both before and after.
        AppConsts::restoreInitialFlags();
        // The tracker and the settings must be in the runtime before a mediator is made, because
        // the start is reported at its registration.
        t.runtime().provide<platform::PageViewTracker>(tracker);
        auto settings = std::make_shared<platform::Settings>();
        settings->set("analytics.account.web", "W-1");
        settings->set("analytics.account.android", "A-2");
        settings->set("analytics.account.ios", "I-3");
        t.runtime().provide(settings);
    }
    void TearDown() override {
        platform::Facade::removeCore(kHub);
        // The edition test launches the whole program, which uses this hub name and not the test's
        // own.
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }
    // One run of the program: its store as the last run left it, a hub, the model and the mediator.
    void run() {
        // Reopening the storage keeps what was written to it, and removing the hub forgets the old
        // mediator. Together they make a second call look like the next run on the same device.
        t.restartStorage();
        platform::Facade::removeCore(kHub);
        auto hub = platform::Facade::getInstance(kHub);
        config = platform::create<games::ConfigProxy>();
        hub->registerProxy(config);
        hub->registerMediator(
            platform::create<games::AnalyticsMediator>(std::make_shared<platform::Sprite>()));
    }
    void send(const std::string& name) { platform::Facade::find(kHub)->sendNotification(name); }
    // Hands over the recorded views and leaves an empty list behind.
    std::vector<std::string> take() { return std::exchange(tracker->views, {}); }
};

}  // namespace

TEST_F(AnalyticsMediatorTest, TheFirstRunOnADeviceIsANewAppAndEveryLaterOneAStart) {
    run();
    EXPECT_EQ(take(), std::vector<std::string>{"W-1 /startNewApp"});
    // Reads the flag through a storage opened anew, so a value that was merely held in memory
    // would not pass.
    EXPECT_EQ(t.restartStorage().open(AppConsts::SO_NAME, "/")->get("firstStart"), platform::StoreValue(true))
        << "stored at once";
    // Two later runs show that the flag lasts and is not used up by the first of them.
    for (int later = 0; later < 2; ++later) {
        run();
        EXPECT_EQ(take(), std::vector<std::string>{"W-1 /start"});
    }
}

TEST_F(AnalyticsMediatorTest, EachScreenOrActionIsOnePageViewOfItsPath) {
    run();
    auto spot = std::make_shared<games::SpotVO>();
    spot->id = "wall_berlin";
    config->setSpot(spot);
    // Throws away the start report of run(), which would otherwise appear in the first comparison.
    take();
    // The names are written out as text, not taken from the constants, so a changed constant shows
    // up as a failure. Two paths end in the id of the spot set above; the others are fixed.
    const std::pair<const char*, const char*> cases[] = {
        {"OPEN_MAIN_MENU", "/mainMenu"},
        {"openBlackbook", "/blackbook"},
        {"OPEN_BRUSH_MENU", "/paint/brushMenu"},
        {"openCareer", "/career"},
        {"openHallOfFame", "/hallOfFame"},
        {"OPEN_SPOT_MENU", "/spotMenu"},
        {"preparePaint", "/startSpot/wall_berlin"},
        {"SAVE_CURRENT_IMAGE", "/save/wall_berlin"},
        {"START_PAINT", "/paint"},
        {"SHOW_VIDEO", "/paint/showVideo"},
        {"SHOW_MOVIE", "/paint/showMovie"},
    };
    for (const auto& [note, path] : cases) {
        // Sending twice shows that a repeated screen is counted again and not merged with the one
        // before.
        for (int again = 0; again < 2; ++again) {
            send(note);
            EXPECT_EQ(take(), std::vector<std::string>{std::string("W-1 ") + path}) << note << " " << again;
        }
    }
    // These must stay silent. "open_main_menu" differs from a reported name just in its case, and
    // "SAVE_CURRENT_IMAGE_PREPARE" begins with one, so names have to match exactly and in full.
    for (const char* unreported : {"SHOW_BOMBING_DETAIL", "OPEN_WELCOME", "backButtonClick", "open_main_menu",
                                   "SAVE_CURRENT_IMAGE_PREPARE", "HIDE_VIDEO"}) {
        send(unreported);
        EXPECT_TRUE(take().empty()) << unreported;
    }

    // The spot of that moment: another spot chosen later gives its own id.
    spot = std::make_shared<games::SpotVO>();
    spot->id = "truck_7";
    config->setSpot(spot);
    send("preparePaint");
    EXPECT_EQ(take(), std::vector<std::string>{"W-1 /startSpot/truck_7"});
}

TEST_F(AnalyticsMediatorTest, AFailedFlushIsLoggedAndTheNewAppStillReported) {
    // A plain file takes the name of a parent folder, so the store's folder "blocked/data" cannot
    // be made and the flush fails.
    testsupport::writeFile(t.tempDir() / "blocked", "a file where the store's folder should be");
    auto hub = platform::Facade::getInstance(kHub);
    t.runtime().provide(std::make_shared<platform::LocalStorage>(
        std::make_shared<platform::FileStoreBackend>(t.tempDir() / "blocked" / "data")));
    // The hub is set up by hand because run() would restart the storage. No configuration model is
    // registered, so the start report has to work without one.
    hub->registerMediator(platform::create<games::AnalyticsMediator>(std::make_shared<platform::Sprite>()));
    EXPECT_TRUE(t.log().contains("can't flush shared object", Level::Error));
    EXPECT_EQ(take(), std::vector<std::string>{"W-1 /startNewApp"});
}

TEST_F(AnalyticsMediatorTest, EachEditionReportsToItsOwnAccountFromTheStart) {
    const std::pair<Edition, const char*> cases[] = {
        {Edition::Web, "W-1"}, {Edition::Android, "A-2"}, {Edition::IOS, "I-3"}};
    for (const auto& [edition, account] : cases) {
        SCOPED_TRACE(platform::editionName(edition));
        // The version text and the launch below name the same edition. The system information is
        // provided first because the launch reads the runtime.
        t.runtime().provide(std::make_shared<platform::SystemInfo>(
            "Linux", platform::SystemInfo::versionTextFor(edition, "LNX")));
        auto stage = std::make_shared<platform::Stage>(800, 480);
        games::Launcher::launch(edition, platform::StartInfo("app:/murovant", {}, edition), *stage);
        ASSERT_FALSE(tracker->views.empty());
        // Cuts the entry at its first space: "A-2 /start" gives "A-2". The first view comes from
        // the launch itself, so this shows that the account is right before any later
        // notification.
        EXPECT_EQ(tracker->views.front().substr(0, tracker->views.front().find(' ')), account);
        platform::Facade::find(AppConsts::APP_NAME)->sendNotification(AppConsts::OPEN_MAIN_MENU);
        EXPECT_EQ(tracker->views.back(), std::string(account) + " /mainMenu");
        take();
        // Takes the launched program down before the next edition, which would otherwise meet a
        // hub of the same name with its mediators still registered.
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }
}
