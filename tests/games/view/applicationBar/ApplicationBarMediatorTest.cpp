/*
 * Tests when the application bar shows its back button, when the whole bar fades, and what a click
 * sends. The button has two pieces of state: whether it is visible, and a hold that keeps it
 * hidden until something releases it. Notifications change both, depending on the start mode and,
 * for a step back, on the view being left. One test checks single notifications from a chosen
 * state, another checks sequences in which the hold carries over. start() builds a new hub, model,
 * bar and mediator, so that cases do not influence one another.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/view/applicationBar/ApplicationBarMediator.h"
#include "games/view/applicationBar/ApplicationBarView.h"
#include "platform/core/Create.h"
#include "platform/display/Stage.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/mvc/Facade.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using Params = std::map<std::string, std::string>;
using Notes = std::vector<std::string>;

namespace {

constexpr const char* kHub = "application-bar-test";

// No parameters at all is the ordinary start. The other sets have one entry each; the spot-only
// start is recognised by its spotId and has no mode.
const Params kNormal{};
const Params kNoLogin{{"mode", "MODE_NO_LOGIN"}};
const Params kEdit{{"mode", "MODE_EDIT_BOMBING"}};
const Params kVideo{{"mode", "MODE_VIDEO"}};
const Params kSpotOnly{{"spotId", "wall_berlin"}};

// The bar of the shipped menu package and its mediator on a hub with a configuration model of the
// start parameters.
struct ApplicationBarTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<games::ConfigProxy> config;
    std::shared_ptr<games::ApplicationBarView> bar;
    Notes sent;

    void SetUp() override {
        // The bar's view is built from this package. If loading fails, the assertion ends SetUp
        // and the test body is not run.
        ASSERT_TRUE(testsupport::loadContentPackage("assets/menu"));
        // The static flags are reset first and adjusted afterwards; the other way round the reset
        // would undo the adjustment.
        AppConsts::restoreInitialFlags();
        AppConsts::adjustConstsFromCompilerArgs();
        platform::Facade::setMonitor(
            [this](const platform::Notification& n) { sent.push_back(n.name() + "/" + n.type()); });
    }
    void TearDown() override {
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(kHub);
        AppConsts::restoreInitialFlags();
    }
    void start(const Params& params) {
        // Removing the old hub first makes getInstance give a fresh one, without the mediator and
        // model of the last case.
        platform::Facade::removeCore(kHub);
        auto hub = platform::Facade::getInstance(kHub);
        config = platform::create<games::ConfigProxy>();
        config->setStartInfo(
            platform::StartInfo("http://example.org/murovant/", params, platform::Edition::Web));
        hub->registerProxy(config);
        // Takes the bar of the last case off the stage, so that a single bar is there to be seen
        // and clicked. On the first call there is none yet.
        if (bar) stage->removeChild(bar);
        bar = std::make_shared<games::ApplicationBarView>();
        stage->addChild(bar);
        hub->registerMediator(platform::create<games::ApplicationBarMediator>(bar));
        // Drops what registration itself has sent, so the tests see their own notifications alone.
        sent.clear();
    }
    void send(const std::string& name) { platform::Facade::find(kHub)->sendNotification(name); }
    bool shown() const { return bar->backBtn()->visible(); }
};

}  // namespace

TEST_F(ApplicationBarTest, TheBackButtonFollowsEachNotificationAndMode) {
    // Hidden is the state after construction, Shown follows updateBackBtn(), and Held follows
    // disableBackBtn(), which hides the button and sets the hold.
    enum class Before { Hidden, Shown, Held };
    const struct {
        const char* note;
        const Params& mode;
        Before before;
        // The two results are separate because a hidden button may or may not be held.
        // OPEN_MAIN_MENU turns Shown into hidden without a hold, but leaves Held as it is;
        // START_PAINT in the ordinary mode turns Held into shown and releases the hold.
        bool shown, held;
        // The view being left, which matters for backButtonClick. Leaving the blackbook shows the
        // button, leaving the spot menu does not, and a hold wins over both. Rows that do not name
        // a view use the start menu.
        const char* viewId = AppConsts::VIEW_START_MENU;
    } cases[] = {
        {"OPEN_MAIN_MENU", kNormal, Before::Shown, false, false},
        {"OPEN_MAIN_MENU", kNormal, Before::Held, false, true},
        {"OPEN_SPOT_MENU", kNormal, Before::Hidden, true, false},
        {"OPEN_SPOT_MENU", kNormal, Before::Held, false, true},
        {"OPEN_SPOT_MENU", kVideo, Before::Hidden, true, false},
        {"OPEN_SPOT_MENU", kSpotOnly, Before::Hidden, true, false},
        {"OPEN_SPOT_MENU", kNoLogin, Before::Shown, false, true},
        {"OPEN_SPOT_MENU", kEdit, Before::Shown, false, true},
        {"START_PAINT", kNormal, Before::Held, true, false},
        {"START_PAINT", kNoLogin, Before::Held, true, false},
        {"START_PAINT", kVideo, Before::Hidden, true, false},
        {"START_PAINT", kEdit, Before::Shown, false, true},
        {"START_PAINT", kSpotOnly, Before::Shown, false, true},
        {"SHOW_VIDEO", kNormal, Before::Held, true, false},
        {"SHOW_VIDEO", kEdit, Before::Held, true, false},
        {"SHOW_VIDEO", kSpotOnly, Before::Held, true, false},
        {"SHOW_VIDEO", kVideo, Before::Shown, false, true},
        {"SHOW_MOVIE", kNormal, Before::Hidden, true, false},
        {"SHOW_MOVIE", kNoLogin, Before::Held, true, false},
        {"SHOW_MOVIE", kVideo, Before::Shown, false, true},
        {"openBlackbook", kNormal, Before::Hidden, true, false},
        {"openBlackbook", kNoLogin, Before::Held, false, true},
        {"openHallOfFame", kEdit, Before::Hidden, true, false},
        {"openHallOfFame", kNormal, Before::Held, false, true},
        {"backButtonClick", kNormal, Before::Hidden, true, false, AppConsts::VIEW_BLACKBOOK},
        {"backButtonClick", kNormal, Before::Hidden, true, false, AppConsts::VIEW_HALL_OF_FAME},
        {"backButtonClick", kNormal, Before::Held, false, true, AppConsts::VIEW_HALL_OF_FAME},
        {"backButtonClick", kNormal, Before::Hidden, false, false, AppConsts::VIEW_SPOT_MENU},
        {"backButtonClick", kNormal, Before::Shown, true, false, AppConsts::VIEW_PAINT},
        {"backButtonClick", kNormal, Before::Hidden, false, false, AppConsts::VIEW_BOMBING_DETAIL},
        {"ENTER_USERNAME", kNormal, Before::Hidden, false, false},
        {"loginSuccess", kNormal, Before::Shown, true, false},
        {"OPEN_WELCOME", kNormal, Before::Held, false, true},
        {"SHOW_BOMBING_DETAIL", kNormal, Before::Hidden, false, false},
    };
    for (const auto& c : cases) {
        // The trace names the note, the mode, the starting state as a number and the view, since a
        // failure in a table of this size would otherwise not tell its row.
        SCOPED_TRACE(std::string(c.note) + " " + (c.mode.empty() ? "" : c.mode.begin()->second) + " from " +
                     std::to_string(static_cast<int>(c.before)) + " on " + c.viewId);
        start(c.mode);
        EXPECT_FALSE(shown()) << "hidden at construction";
        // The starting state is set on the bar directly and not by notifications, so a row depends
        // on one notification only.
        if (c.before == Before::Shown) bar->updateBackBtn();
        if (c.before == Before::Held) bar->disableBackBtn();
        // Set before sending, because the mediator asks the model for the current view while it
        // handles the notification.
        config->setViewId(c.viewId);
        send(c.note);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(bar->noBackBtn(), c.held);
    }
}

TEST_F(ApplicationBarTest, TheHoldsOfTheStartModesAcrossAWayThroughTheScreens) {
    const struct {
        const char* name;
        const Params& mode;
        // The steps of a journey run on the same bar, so an expectation includes what the earlier
        // steps left. Without a login, START_PAINT frees the hold of the first spot menu, the
        // second sets it again, and the blackbook then stays without a button. In the ordinary
        // journey the main menu sets no hold, so the hall of fame shows the button again.
        std::vector<std::pair<const char*, bool>> steps;  // notification, back button shown after it
    } journeys[] = {
        {"no login: the spot menu holds, painting frees",
         kNoLogin,
         {{"OPEN_SPOT_MENU", false},
          {"START_PAINT", true},
          {"OPEN_SPOT_MENU", false},
          {"openBlackbook", false}}},
        {"edit: held but in the replay after painting",
         kEdit,
         {{"START_PAINT", false}, {"SHOW_VIDEO", true}, {"START_PAINT", false}, {"OPEN_SPOT_MENU", false}}},
        {"spot only: like edit on the paint screen",
         kSpotOnly,
         {{"START_PAINT", false}, {"SHOW_VIDEO", true}, {"START_PAINT", false}, {"OPEN_SPOT_MENU", false}}},
        {"replay: never shown in the replays",
         kVideo,
         {{"SHOW_MOVIE", false}, {"SHOW_MOVIE", false}, {"openHallOfFame", false}, {"START_PAINT", true}}},
        {"ordinary: the main menu only hides",
         kNormal,
         {{"OPEN_MAIN_MENU", false},
          {"OPEN_SPOT_MENU", true},
          {"START_PAINT", true},
          {"SHOW_VIDEO", true},
          {"OPEN_MAIN_MENU", false},
          {"openHallOfFame", true}}},
    };
    for (const auto& j : journeys) {
        SCOPED_TRACE(j.name);
        // One start for the whole journey; calling it for each step would lose the hold that is
        // being tested.
        start(j.mode);
        for (const auto& [note, shownAfter] : j.steps) {
            send(note);
            EXPECT_EQ(shown(), shownAfter) << note;
        }
    }
}

TEST_F(ApplicationBarTest, TheBarFadesOutWithTheWelcomeScreenAndInWithTheMainMenuAndALogin) {
    start(kNormal);
    EXPECT_TRUE(bar->visible());
    EXPECT_EQ(bar->alpha(), 1);
    // Each round fades the bar out and in again, so it ends at full alpha, which the next round
    // needs as its beginning.
    for (const char* showing : {"OPEN_MAIN_MENU", "ENTER_USERNAME", "loginSuccess"}) {
        SCOPED_TRACE(showing);
        send("OPEN_WELCOME");
        // 250 ms lies within the fade and 250 + 300 = 550 ms lies past its end. The mid-way check
        // looks at the shape of the easing, the later one at the final state.
        t.advance(250);
        EXPECT_TRUE(bar->visible());
        EXPECT_GT(bar->alpha(), 0.5) << "eases in: slow at first";
        t.advance(300);
        // At the end the bar is also made invisible, not merely transparent.
        EXPECT_FALSE(bar->visible());
        EXPECT_EQ(bar->alpha(), 0);

        send(showing);
        // Checked before time moves on: a bar still invisible would hide the whole fade from the
        // user.
        EXPECT_TRUE(bar->visible()) << "visible as the fade begins";
        t.advance(250);
        EXPECT_GT(bar->alpha(), 0.5) << "eases out: fast at first";
        t.advance(300);
        EXPECT_EQ(bar->alpha(), 1);
    }
}

TEST_F(ApplicationBarTest, AClickOnTheBackButtonAsksForTheClickSoundThenGoesBack) {
    start(kNormal);
    EXPECT_EQ(bar->backBtn()->parent()->name(), "topLeftMc");
    // The host clicks at stage coordinates, so the test covers hit testing and visibility as well
    // as the listener.
    platform::HeadlessHost host(t.runtime(), stage);
    host.click(38, 38);
    EXPECT_TRUE(sent.empty()) << "a hidden button takes no click";
    send("OPEN_SPOT_MENU");
    // Sending OPEN_SPOT_MENU to show the button was recorded too and is dropped, leaving the two
    // notifications of the click.
    sent.clear();
    host.click(38, 38);
    // The order is part of the check: the sound is asked for before the step back. The second
    // entry ends in a slash because its type is empty.
    EXPECT_EQ(sent, (Notes{"PLAY_GAME_SOUND/SND_BUTTON_CLICK", "backButtonClick/"}));
}
