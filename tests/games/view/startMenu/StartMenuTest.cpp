/*
 * Checks the small main menu and its mediator against notifications sent on a hub, and the
 * notifications and opened addresses that come back from clicks. SetUp() provides replaceable
 * services first, then registers the configuration and server proxies, and last the mediator that
 * works with them. Most tests open the menu through the hub and step the test clock to sample
 * visibility and opacity, since showing, hiding and the backgrounds all run on delays. The login
 * flag is static and has to be reset by the test that sets it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/server/ServerProxy.h"
#include "games/view/startMenu/StartMenuMediator.h"
#include "games/view/startMenu/StartMenuSmallView.h"
#include "platform/core/Create.h"
#include "platform/display/Stage.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/mvc/Facade.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemInfo.h"
#include "platform/text/TextField.h"
#include "tests/games/support/NotificationRecorder.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/MemorySecretStore.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;

namespace {

constexpr const char* kHub = "start-menu-test";

// The shipped small main menu and its mediator on a hub with the configuration and server models.
struct StartMenuTest : ::testing::Test {
    testsupport::TestRuntime t;
    // Held by its concrete type so that tests can read the recorded calls, while the runtime gets
    // it as a platform::UrlOpener.
    std::shared_ptr<testsupport::RecordingUrlOpener> opener =
        std::make_shared<testsupport::RecordingUrlOpener>();
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<platform::Facade> hub;
    std::shared_ptr<games::ConfigProxy> config;
    std::shared_ptr<games::ServerProxy> server;
    std::shared_ptr<games::StartMenuView> view;
    testsupport::NotificationRecorder notes;
    // A shorthand for the recorder's list. It refers to a member of notes and so must be declared
    // after it.
    std::vector<platform::Notification>& sent = notes.sent;

    void SetUp() override {
        t.runtime().provide(testsupport::sharedTestFonts());
        t.runtime().provide<platform::UrlOpener>(opener);
        // The stored password lives in the secret store.
        t.runtime().provide<platform::SecretStore>(std::make_shared<testsupport::MemorySecretStore>());
        auto settings = std::make_shared<platform::Settings>();
        // The link buttons are expected to open exactly these two settings, which the button test
        // compares with the recorded calls.
        settings->set("urls.website", "http://murovant.example");
        settings->set("urls.facebookPage", "https://social.example/murovant");
        t.runtime().provide(settings);
        edition("LNX");
        ASSERT_TRUE(testsupport::loadContentPackage("assets/menu"));
        hub = platform::Facade::getInstance(kHub);
        config = platform::create<games::ConfigProxy>();
        hub->registerProxy(config);
        server = platform::create<games::ServerProxy>();
        hub->registerProxy(server);
        view = std::make_shared<games::StartMenuSmallView>();
        stage->addChild(view);
        hub->registerMediator(platform::create<games::StartMenuMediator>(view));
    }
    void TearDown() override { platform::Facade::removeCore(kHub); }
    // Puts the code in front of the version text, for example "LNX 0,1,0,0". Calling it again
    // replaces the system information provided before.
    void edition(const char* code) {
        t.runtime().provide(std::make_shared<platform::SystemInfo>("Linux", std::string(code) + " 0,1,0,0"));
    }
    // Buttons and backgrounds sit inside anchor containers, not directly in the view, so the
    // lookup takes two steps.
    std::shared_ptr<platform::DisplayObject> child(const char* anchor, const char* name) const {
        return view->getChild<platform::DisplayObjectContainer>(anchor)->getChildByName(name);
    }
    std::shared_ptr<platform::DisplayObject> background(int i) const {
        // The temporary string lives until the whole expression has ended, so the pointer from
        // c_str() is valid throughout the call.
        return child("bottomRightMc", ("bgItem_" + std::to_string(i)).c_str());
    }
    std::string greeting() const { return view->usernameTxt()->text(); }
    // The notifications a click on the button's centre sends, with their types.
    std::vector<std::string> click(const char* anchor, const char* name) {
        const auto button = child(anchor, name);
        const auto bounds = button->getBounds(stage.get());
        platform::HeadlessHost host(t.runtime(), stage);
        // Cleared just before the click, so the result leaves out what set-up or opening the menu
        // sent.
        sent.clear();
        host.click(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
        return notes.namesWithTypes();
    }
};

}  // namespace

TEST_F(StartMenuTest, TheGreetingNamesTheStoredWriterAndMarksAGuest) {
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(view->alpha(), 0);
    // The stored name is used if it is not empty, otherwise the current one. The guest mark goes
    // away with a stored name and password, or with a login on the server. The rows share one
    // server proxy and saved data carries over, so the row with nothing stored must stay first.
    const struct {
        const char* name;
        const char* stored;
        const char* password;
        bool store;
        bool loggedInOnServer;
        const char* greeting;
    } cases[] = {
        // Nothing stored yet (the first case): the current name as a guest's.
        {"Writer 17", nullptr, nullptr, false, false, "Hey! Writer 17 (Guest)  | logout"},
        {"Writer 17", "zoe", "secret", true, false, "Hey! zoe | logout"},
        {"Writer 17", "zoe", "", true, false, "Hey! zoe (Guest)  | logout"},
        {"Writer 17", "", "secret", true, false, "Hey! Writer 17 (Guest)  | logout"},
        {"<b>&amp;", "<b>&amp;", "x", true, false, "Hey! <b>&amp; | logout"},
        // The web edition stores no password: a login answered with a token is a writer's all the same.
        {"zoe", "zoe", "", true, true, "Hey! zoe | logout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.greeting);
        server->setUsername(c.name);
        // The first row holds null pointers for the stored data, so saving has to be skipped
        // there.
        if (c.store) server->saveLoginData(c.stored, c.password);
        AppConsts::isLoggedIn = c.loggedInOnServer;
        hub->sendNotification(AppConsts::OPEN_MAIN_MENU);
        EXPECT_EQ(greeting(), c.greeting);
    }
    // The flag is static and TearDown() does not touch it, so it would otherwise leak into later
    // tests.
    AppConsts::isLoggedIn = false;
    // The drawn look stays.
    EXPECT_TRUE(view->usernameTxt()->defaultTextFormat().bold);
}

TEST_F(StartMenuTest, OpeningAndEveryLoginShowTheMenuOtherScreensHideIt) {
    for (const char* showing : {"OPEN_MAIN_MENU", "loginSuccess"}) {
        SCOPED_TRACE(showing);
        // Sets another screen as the current one, so that reading "startMenu" afterwards proves
        // that the notification changed it.
        config->setViewId(AppConsts::VIEW_SPOT_MENU);
        hub->sendNotification(showing, {}, "zoe");
        EXPECT_EQ(config->viewId(), "startMenu");
        EXPECT_TRUE(view->visible());
        // Outlasts even the slowest showing: after the first delay of 2000 ms the last background
        // starts at 3200 and is done at 3700.
        t.advance(4000);
        EXPECT_EQ(view->alpha(), 1);
        for (const char* hiding : {"OPEN_SPOT_MENU", "openBlackbook", "openHallOfFame", "OPEN_WELCOME"}) {
            SCOPED_TRACE(hiding);
            hub->sendNotification(showing);
            t.advance(4000);
            hub->sendNotification(hiding);
            // The menu is still visible after 250 ms and gone after 550, so hiding is a fade and
            // not a sudden switch.
            t.advance(250);
            EXPECT_TRUE(view->visible());
            t.advance(300);
            EXPECT_FALSE(view->visible());
            EXPECT_EQ(view->alpha(), 0);
        }
    }
}

TEST_F(StartMenuTest, TheFirstShowingWaitsTwoSecondsAndTheBackgroundsFollowOneByOne) {
    // Taken before the first showing, while the backgrounds are still at their drawn places, to
    // compare with where each fade ends.
    std::vector<double> drawnX;
    for (int i = 0; i < games::StartMenuView::BACKGROUNDS; ++i)
        drawnX.push_back(background(i)->x());
    // Only the first showing has the long delay; the third entry makes sure that the shorter one
    // stays in force.
    const struct { double delay; } showings[] = {{2000}, {700}, {700}};
    for (const auto& s : showings) {
        SCOPED_TRACE(s.delay);
        hub->sendNotification(AppConsts::OPEN_MAIN_MENU);
        EXPECT_TRUE(view->visible()) << "takes taps during the delay";
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(background(i)->alpha(), 0) << i;
        // The screen fades in from D over 0.5 s; background i from D + 0.3 (i + 1) s over 0.5 s, back at
        // its drawn x. -1 stands for the screen.
        std::vector<std::tuple<double, int, double>> checks{{s.delay - 20, -1, 0}, {s.delay + 540, -1, 1}};
        for (int i = 0; i < 4; ++i) {
            const double start = s.delay + 300 * (i + 1);
            checks.emplace_back(start - 20, i, 0);
            checks.emplace_back(start + 540, i, 1);
        }
        // The fades overlap: background 1 is first checked at 2580, before background 0's last
        // check at 2840. Sorting by time keeps the steps passed to t.advance() from being
        // negative.
        std::sort(checks.begin(), checks.end());
        double now = 0;
        for (const auto& [at, i, opacity] : checks) {
            SCOPED_TRACE(i);
            t.advance(at - now);
            now = at;
            const auto object =
                i < 0 ? std::static_pointer_cast<platform::DisplayObject>(view) : background(i);
            // Near the start a small remainder is allowed, but full opacity must be reached
            // exactly.
            EXPECT_NEAR(object->alpha(), opacity, opacity == 0 ? 0.01 : 0) << at;
            if (i >= 0 && opacity == 1) EXPECT_EQ(object->x(), drawnX[i]);
        }
        EXPECT_FALSE(view->isFirstShow());
        // Hides the menu and waits for the fade-out, so the next round again begins from hidden.
        hub->sendNotification(AppConsts::OPEN_SPOT_MENU);
        t.advance(600);
    }
}

TEST_F(StartMenuTest, AShowingWhileShownRestartsTheBackgroundsFades) {
    hub->sendNotification(AppConsts::OPEN_MAIN_MENU);
    // Background 0 fades from 2300 to 2800 ms, so at 2500 it is partly visible and a restart can
    // be told from a fade that just goes on.
    t.advance(2500);
    EXPECT_GT(background(0)->alpha(), 0);
    // The login answer arrives while the menu is up.
    hub->sendNotification(AppConsts::LOGIN_SUCCESS, {}, "zoe");
    EXPECT_EQ(background(0)->alpha(), 0);
    EXPECT_EQ(view->alpha(), 1) << "stays up";
    // The restart uses the shorter delay: background 0 begins 700 + 300 = 1000 ms after the login,
    // so it is still at 0 after 980 and complete by 1520.
    t.advance(980);
    EXPECT_EQ(background(0)->alpha(), 0);
    t.advance(540);
    EXPECT_EQ(background(0)->alpha(), 1);
}

TEST_F(StartMenuTest, EachButtonAsksForTheClickSoundThenForItsAction) {
    hub->sendNotification(AppConsts::OPEN_MAIN_MENU);
    t.advance(100);  // still at opacity 0: taps already count
    const struct {
        const char* anchor;
        const char* button;
        std::vector<std::string> sent;
    } cases[] = {
        {"bottomRightMc", "careerBtn", {"PLAY_GAME_SOUND/SND_BUTTON_CLICK", "openCareer/"}},
        {"bottomRightMc", "hardcoreBtn", {"PLAY_GAME_SOUND/SND_BUTTON_CLICK", "openCareer/"}},
        {"bottomRightMc", "blackbookBtn", {"PLAY_GAME_SOUND/SND_BUTTON_CLICK", "openBlackbook/"}},
        {"bottomRightMc", "hallOfFameBtn", {"PLAY_GAME_SOUND/SND_BUTTON_CLICK", "openHallOfFame/latest"}},
        {"bottomRightMc", "shareBtn", {"PLAY_GAME_SOUND/SND_BUTTON_CLICK", "share/true"}},
        {"bottomRightMc", "btnFB", {"PLAY_GAME_SOUND/SND_BUTTON_CLICK"}},
        {"bottomRightMc", "btnWebsite", {"PLAY_GAME_SOUND/SND_BUTTON_CLICK"}},
        {"topRightMc", "closeBtn", {"PLAY_GAME_SOUND/SND_BUTTON_CLICK", "LOGOUT/"}},
        {"topRightMc", "logoutBtn", {"PLAY_GAME_SOUND/SND_BUTTON_CLICK", "LOGOUT/"}},
    };
    // The clock is not advanced inside the loop. Some of these requests hide the menu, and once
    // that fade had ended the remaining buttons would take no clicks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(click(c.anchor, c.button), c.sent);
        // Both buttons send the same notification, so only the hardcore value in the body tells
        // them apart.
        if (std::string(c.button) == "careerBtn" || std::string(c.button) == "hardcoreBtn") {
            const auto* body = sent.back().bodyAs<nlohmann::json>();
            ASSERT_TRUE(body);
            EXPECT_EQ(*body, (nlohmann::json{{"hardcore", std::string(c.button) == "hardcoreBtn"}}));
        }
        // The two link buttons send just the sound, and the size check leaves them out; the other
        // requests, apart from the career one, must carry no body.
        if (sent.size() > 1 && sent.back().name() != AppConsts::OPEN_CAREER)
            EXPECT_FALSE(sent.back().hasBody());
    }
    // The calls are recorded in the order of the table, the social page before the website. The
    // size is asserted first because both entries are then indexed.
    ASSERT_EQ(opener->calls.size(), 2u);
    EXPECT_EQ(opener->calls[0].address, "https://social.example/murovant");
    EXPECT_EQ(opener->calls[1].address, "http://murovant.example");
}

TEST_F(StartMenuTest, OnIosTheShareRequestHasAnEmptyType) {
    // Replaces the edition after the mediator is already registered, so the code has to be read
    // later than that for the type to change from "true" to empty.
    edition("IOS");
    hub->sendNotification(AppConsts::OPEN_MAIN_MENU);
    EXPECT_EQ(click("bottomRightMc", "shareBtn"),
              (std::vector<std::string>{"PLAY_GAME_SOUND/SND_BUTTON_CLICK", "share/"}));
}

TEST_F(StartMenuTest, AHiddenMenuTakesNoTaps) {
    // The menu has not been opened yet. The click lands where the button lies, and not even the
    // click sound may be requested.
    EXPECT_TRUE(click("bottomRightMc", "careerBtn").empty());
}
