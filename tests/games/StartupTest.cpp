/*
 * Starts the program from boot package to first notification and compares how the Web, Android and
 * iOS editions behave. The fixture's monitor writes the name of each notification into one list,
 * and the tests match that list against what a launch, a key, a focus change or a close request
 * causes. The registered core and the AppConsts flags outlive a launch, so they are reset around
 * each test and again between launches within one test. A test that wants the real background clip
 * must call boot() before launch().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/BootLoader.h"
#include "games/Launcher.h"
#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/display/Keyboard.h"
#include "platform/mvc/Facade.h"
#include "platform/system/SystemInfo.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using platform::Edition;

namespace {

struct StartupTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    // Names only, in the order they were sent. The monitor just appends, so a test clears the list
    // before a step it wants to judge alone.
    std::vector<std::string> sent;

    void SetUp() override {
        // The flags are static and would otherwise carry over from whichever test ran before in
        // the same process.
        AppConsts::restoreInitialFlags();
        platform::Facade::setMonitor([this](const platform::Notification& n) { sent.push_back(n.name()); });
    }
    void TearDown() override {
        // The monitor's lambda captures this fixture, so it has to go before the fixture is
        // destroyed; otherwise a later notification would write into a dead list.
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }
    // Loads the boot package from the content folder, as the program does before it launches.
    bool boot(const std::filesystem::path& content) {
        auto sources = std::make_shared<platform::AssetSources>();
        sources->setContent(std::make_shared<platform::ContentFolderSource>(content, t.loop()));
        // The sources must be provided before the loader runs, since the loader is given nothing
        // but a callback.
        t.runtime().provide(sources);
        // Empty means no answer yet, which keeps a load still under way apart from one that
        // answered false.
        std::optional<bool> result;
        games::BootLoader loader;
        loader.load([&](bool loaded) { result = loaded; });
        EXPECT_FALSE(result);  // never inside the call
        // The answer arrives through the run loop, so the loop is turned by hand. Five turns are
        // the limit: a load that has not answered by then ends the wait and is returned as false
        // instead of hanging the test.
        for (int turn = 0; turn < 5 && !result; ++turn)
            t.loop().turn();
        return result.value_or(false);
    }
    // Provides system information whose version text is built for the same edition, then launches
    // on the fixture's stage. The returned object is the entry object the tests inspect.
    std::shared_ptr<games::MainWeb> launch(Edition edition) {
        t.runtime().provide(std::make_shared<platform::SystemInfo>(
            "Linux", platform::SystemInfo::versionTextFor(edition, "LNX")));
        return games::Launcher::launch(edition, platform::StartInfo("app:/murovant", {}, edition), *stage);
    }
    // Gives a test that loops over editions a fresh start, because SetUp runs only once per test.
    // It has to come before launch(): the new stage leaves the previous entry object behind, and
    // the old core is removed before another registers under the same name.
    void relaunch() {
        stage = std::make_shared<platform::Stage>(800, 480);
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
        sent.clear();
    }
    // Needs a launch first, as the core that is found is used without a null check.
    std::shared_ptr<games::ConfigProxy> config() {
        return platform::Facade::find(AppConsts::APP_NAME)
            ->retrieveProxy<games::ConfigProxy>(AppConsts::CONFIG_PROXY);
    }
};

const Edition kEditions[] = {Edition::Web, Edition::Android, Edition::IOS};

}  // namespace

// The lists are compared as vectors, so a name that is missing, added or merely moved to another
// position fails the test.
TEST_F(StartupTest, EveryEditionRegistersCommandsModelsAndTheFirstMediatorsInOrder) {
    // The names are written out instead of taken from AppConsts, so a change to the text of a
    // constant shows up here as well.
    const std::vector<std::string> commands = {"startup",
                                               "LOAD_ASSETS",
                                               "ASSETS_LOADED",
                                               "loadTrains",
                                               "DISTRIBUTE_ASSETS_COMMAND",
                                               "CLEAR_CANVAS",
                                               "preparePaint",
                                               "openCareer",
                                               "backButtonClick",
                                               "LOGIN",
                                               "LOGOUT",
                                               "SAVE_CURRENT_IMAGE_PREPARE",
                                               "ENTER_USERNAME",
                                               "REGISTER",
                                               "CHECK_WELCOME_COMMAND",
                                               "openBlackbook",
                                               "openHallOfFame",
                                               "SHOW_BOMBING",
                                               "share",
                                               "EDIT_BOMBING",
                                               "DELETE_BOMBING",
                                               "playMovieFromHallOfFame",
                                               "RATE_BOMBING",
                                               "PLAY_GAME_SOUND"};
    const std::vector<std::string> models = {"CONFIG_PROXY",         "APP_STATS_PROXY", "ASSET_PROXY",
                                             "TRAIN_PROXY",          "SERVER_PROXY",    "BOMBINGS_PROXY",
                                             "BOMBING_ASSETS_PROXY", "SOUND_PROXY"};
    const std::vector<std::string> mediators = {"APPLICATION_MEDIATOR", "ANALYTICS_MEDIATOR",
                                                "loaderMediator"};
    // The two flags exclude each other, and the Web edition sets neither.
    const struct {
        Edition edition;
        bool ios, android;
    } cases[] = {{Edition::Web, false, false}, {Edition::Android, false, true}, {Edition::IOS, true, false}};

    for (const auto& c : cases) {
        SCOPED_TRACE(platform::editionName(c.edition));
        // The passes share one list, and the check of its first entry is only meaningful if the
        // list starts empty for this launch.
        sent.clear();
        auto app = launch(c.edition);
        auto hub = platform::Facade::find(AppConsts::APP_NAME);
        // Ends the test here if there is no core, before the lines below dereference it.
        ASSERT_NE(hub, nullptr);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), "startup");
        EXPECT_EQ(hub->commandNames(), commands);
        EXPECT_EQ(hub->proxyNames(), models);
        EXPECT_EQ(hub->mediatorNames(), mediators);
        EXPECT_EQ(AppConsts::isIOS(), c.ios);
        EXPECT_EQ(AppConsts::isAndroid(), c.android);
        // Without start parameters: music off, no-login mode off, replays zoomed to the stage.
        EXPECT_FALSE(AppConsts::USE_SOUND);
        EXPECT_FALSE(AppConsts::USE_MODE_NO_LOGIN);
        EXPECT_TRUE(AppConsts::ZOOM_MOVIE_TO_STAGE);
        EXPECT_EQ(app->getLoaderSprite()->numChildren(), 1);
        EXPECT_EQ(app->getMainSprite()->getChildAt(0), app->background());
        EXPECT_EQ(stage->scaleMode(), "noScale");
        // This loop keeps the fixture's stage, so the entry object has to be taken off it by hand.
        // Together with removing the core and restoring the flags, this lets the next edition
        // start from the same state as the first.
        stage->removeChild(app);
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }
}

TEST_F(StartupTest, AWebEntryObjectOffTheStageWaitsUntilItIsAdded) {
    auto app = std::make_shared<games::MainWeb>(platform::StartInfo());
    // Initializing off the stage must leave no trace: no notification, no child and no registered
    // core. Adding the object to the stage then triggers the start, exactly once.
    app->initialize();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(app->numChildren(), 0);
    EXPECT_FALSE(platform::Facade::hasCore(AppConsts::APP_NAME));
    stage->addChild(app);
    EXPECT_EQ(sent, (std::vector<std::string>{"startup"}));
    EXPECT_EQ(app->numChildren(), 1);
}

TEST_F(StartupTest, TheBackgroundIsTheBootPackagesClipItsFrameFollowsTheStageHeightAndItIsStretched) {
    ASSERT_TRUE(boot(testsupport::contentDir()));
    auto app = launch(Edition::Web);
    const auto& background = app->background();
    EXPECT_EQ(background->className(), "MainBg_design");
    EXPECT_EQ(background->name(), "background");
    // Only the height picks the frame: up to 490 it is frame 1, from 491 to 778 frame 2, and from
    // 779 frame 3. The widths vary to show that they have no influence, as with 1000 giving frame
    // 1 at height 490 and frame 2 at 491.
    const struct {
        int width, height, frame;
    } cases[] = {{1000, 490, 1}, {1000, 491, 2}, {640, 778, 2}, {1280, 779, 3}, {300, 300, 1}};
    for (const auto& c : cases) {
        stage->setSize(c.width, c.height);
        EXPECT_EQ(background->currentFrame(), c.frame) << c.height;
        // Width and height each match the stage on their own, so the clip's proportions are not
        // kept.
        EXPECT_DOUBLE_EQ(background->width(), c.width) << c.height;
        EXPECT_DOUBLE_EQ(background->height(), c.height) << c.height;
    }
    // The five size changes must not run the startup again.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "startup"), 1);
}

TEST_F(StartupTest, WithoutTheBootPackageTheProgramStartsWithAnEmptyBackground) {
    // Only the folder "damaged" is created. The two names therefore cover a package that is not
    // there and one that exists but cannot be read.
    testsupport::writeFile(t.tempDir() / "damaged" / "boot.mvp", "MUROPACK and nothing else");
    for (const char* folder : {"missing", "damaged"}) {
        SCOPED_TRACE(folder);
        // Without this, the messages logged for the first folder would satisfy the checks for the
        // second.
        t.log().clear();
        EXPECT_FALSE(boot(t.tempDir() / folder));
        // Two errors are expected for one failure: one for the item that failed and one for the
        // boot package as a whole.
        EXPECT_TRUE(t.log().contains("item \"boot\" (\"boot.mvp\") failed", platform::Level::Error));
        EXPECT_TRUE(t.log().contains("the boot package \"boot.mvp\" did not load", platform::Level::Error));
    }
    auto app = launch(Edition::Web);
    EXPECT_EQ(app->getMainSprite()->getChildAt(0), app->background());
    EXPECT_EQ(app->background()->numChildren(), 0);
    // The empty background still counts three frames, so choosing a frame by height goes on
    // working: a height of 779 selects frame 3 as it does with the real clip.
    EXPECT_EQ(app->background()->totalFrames(), 3);
    EXPECT_TRUE(t.log().contains("the background stays empty", platform::Level::Warn));
    stage->setSize(800, 779);
    EXPECT_EQ(app->background()->currentFrame(), 3);
    EXPECT_EQ(app->getLoaderSprite()->numChildren(), 1);
}

TEST_F(StartupTest, ThePhoneAppsTurnBackIntoGoingBackAndKeepTheDeviceFromTheirKeys) {
    using platform::Keyboard;
    for (Edition edition : kEditions) {
        SCOPED_TRACE(platform::editionName(edition));
        relaunch();
        const bool phone = edition != Edition::Web;
        auto app = launch(edition);
        // The listeners also cover onDeactivate, which no row of the table expects, so a key that
        // raised it would fail the comparison.
        std::vector<std::string> events;
        for (const char* type : {"onBackClick", "onMenuClick", "onDeactivate"})
            app->addEventListener(type, [&events](platform::Event& e) { events.push_back(e.type()); });
        // The rows give the result for the phone editions. Search is the odd one: it is kept from
        // the device but raises no event and sends nothing. Escape and Z pass through in each
        // edition.
        const struct {
            std::uint32_t key;
            bool cancelled;
            std::vector<std::string> events, sent;
        } cases[] = {
            // The main menu's Back ends the program.
            {Keyboard::BACK, phone, {"onBackClick"}, {"backButtonClick", "CLOSE_APPLICATION"}},
            {Keyboard::MENU, phone, {"onMenuClick"}, {}},
            {Keyboard::SEARCH, phone, {}, {}},
            {Keyboard::ESCAPE, false, {}, {}},
            {Keyboard::Z, false, {}, {}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            events.clear();
            sent.clear();
            // keyDown() returns false when the program cancelled the key, hence the negation
            // before comparing.
            EXPECT_EQ(!stage->keyboard().keyDown(c.key), c.cancelled);
            stage->keyboard().keyUp(c.key);
            // In the Web edition both expected lists are replaced by empty ones, whatever the row
            // says.
            EXPECT_EQ(events, phone ? c.events : std::vector<std::string>{});
            EXPECT_EQ(sent, phone ? c.sent : std::vector<std::string>{});
        }
    }
}

TEST_F(StartupTest, LosingFocusGoesBackOnlyFromTheReplayAfterPaintingInThePhoneApps) {
    for (Edition edition : kEditions) {
        SCOPED_TRACE(platform::editionName(edition));
        relaunch();
        launch(edition);
        // Only the first row depends on the edition. The other views stay put on losing focus,
        // even in the phone apps.
        const struct {
            const char* viewId;
            bool goesBack;
        } cases[] = {{AppConsts::VIEW_VIDEO, edition != Edition::Web},
                     {AppConsts::VIEW_PAINT, false},
                     {AppConsts::VIEW_MOVIE, false},
                     {AppConsts::VIEW_START_MENU, false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.viewId);
            config()->setViewId(c.viewId);
            // Cleared after the view is set, so that anything the change of view sends is not
            // counted as a result of losing focus.
            sent.clear();
            stage->keyboard().windowFocus(false);
            // Back from the replay after painting paints on.
            const std::vector<std::string> back{"backButtonClick", "START_PAINT"};
            EXPECT_EQ(sent, c.goesBack ? back : std::vector<std::string>{});
            // Emptied again so that regaining focus is judged by itself.
            sent.clear();
            stage->keyboard().windowFocus(true);
            EXPECT_TRUE(sent.empty()) << "regaining focus does nothing";
        }
    }
}

TEST_F(StartupTest, CloseApplicationEndsThePhoneAppsAndLeavesTheWebEditionRunning) {
    for (Edition edition : kEditions) {
        SCOPED_TRACE(platform::editionName(edition));
        // A run of its own, as an ended run loop stays ended.
        testsupport::TestRuntime run;
        auto ownStage = std::make_shared<platform::Stage>(800, 480);
        // The steps of launch() are repeated here because that helper uses the fixture's runtime
        // and stage, while this test must ask its own run loop whether it was told to stop.
        run.runtime().provide(std::make_shared<platform::SystemInfo>(
            "Linux", platform::SystemInfo::versionTextFor(edition, "LNX")));
        auto app =
            games::Launcher::launch(edition, platform::StartInfo("app:/murovant", {}, edition), *ownStage);
        platform::Facade::find(AppConsts::APP_NAME)->sendNotification(AppConsts::CLOSE_APPLICATION);
        const bool phone = edition != Edition::Web;
        EXPECT_EQ(run.loop().stopRequested(), phone);
        // The core is removed while this pass's runtime and stage still exist; both are destroyed
        // at the end of the loop body.
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }
}
