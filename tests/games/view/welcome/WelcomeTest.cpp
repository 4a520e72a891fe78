/*
 * Drives the real welcome screen and its mediator through a facade core, with taps and typing
 * coming from a headless host and time moved on by hand. Tests send a notification or tap a child,
 * advance the clock past a fade, then read the view's state and the recorded notifications. The
 * server model holds both the current name and the stored login name, and the tests set these
 * before opening the screen, since opening is when the field is filled from the stored name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/model/server/ServerProxy.h"
#include "games/view/login/LoginFormView.h"
#include "games/view/login/LoginMediator.h"
#include "games/view/login/LoginView.h"
#include "games/view/welcome/WelcomeMediator.h"
#include "games/view/welcome/WelcomeView.h"
#include "platform/core/Create.h"
#include "platform/display/Stage.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/mvc/Facade.h"
#include "platform/text/TextField.h"
#include "tests/games/support/NotificationRecorder.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;

namespace {

constexpr const char* kHub = "welcome-test";

// The shipped welcome screen, made with the server model's name as the start routing makes it, and
// its mediator.
struct WelcomeTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<platform::Facade> hub;
    std::shared_ptr<games::ServerProxy> server;
    std::shared_ptr<games::WelcomeView> view;
    testsupport::NotificationRecorder notes;
    // A reference into the recorder, so it must be declared after it. Clearing it also resets what
    // notes.names() returns.
    std::vector<platform::Notification>& sent = notes.sent;
    std::unique_ptr<platform::HeadlessHost> host;

    // Fonts and the menu package are in place before the view is built, and the user name is set
    // before it is passed to the view's constructor. If the package fails to load, the assertion
    // leaves SetUp and the test body is skipped, but TearDown still runs.
    void SetUp() override {
        t.runtime().provide(testsupport::sharedTestFonts());
        ASSERT_TRUE(testsupport::loadContentPackage("assets/menu"));
        hub = platform::Facade::getInstance(kHub);
        server = platform::create<games::ServerProxy>();
        server->setUsername("Writer 4711");
        hub->registerProxy(server);
        view = std::make_shared<games::WelcomeView>(server->username());
        stage->addChild(view);
        hub->registerMediator(platform::create<games::WelcomeMediator>(view));
        host = std::make_unique<platform::HeadlessHost>(t.runtime(), stage);
    }
    // The core is looked up by a fixed key, so it is removed after each test; otherwise the next
    // one would meet the previous test's proxy and mediator.
    void TearDown() override { platform::Facade::removeCore(kHub); }
    // Advancing 900 covers the initial delay and the fade, which is over by 820. The list is
    // cleared so that the opening notification is not counted among a test's results.
    void open() {
        hub->sendNotification(AppConsts::OPEN_WELCOME);
        t.advance(900);
        sent.clear();
    }
    // Taps the middle of the child's bounds in stage coordinates, so the tap passes through normal
    // hit testing and a hidden screen yields an empty list. The recorded notifications stay
    // readable in sent until the next call.
    std::vector<std::string> clickOn(const char* name) {
        const auto bounds = view->getChildByName(name)->getBounds(stage.get());
        sent.clear();
        host->click(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
        return notes.names();
    }
};

}  // namespace

TEST_F(WelcomeTest, HiddenUntilOpenedThenFadesInAfterHalfASecond) {
    EXPECT_EQ(view->usernameTxt()->text(), "Writer 4711");
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_TRUE(clickOn("startBtn").empty()) << "a hidden screen takes no taps";
    hub->sendNotification(AppConsts::OPEN_WELCOME);
    EXPECT_TRUE(view->visible());
    // At 480 the delay is still running, so alpha is 0 although the view is already visible; at
    // 820 in total the fade has finished.
    t.advance(480);
    EXPECT_EQ(view->alpha(), 0);
    t.advance(340);
    EXPECT_EQ(view->alpha(), 1);
    hub->sendNotification(AppConsts::CLOSE_WELCOME);
    t.advance(520);
    EXPECT_FALSE(view->visible());
}

TEST_F(WelcomeTest, AfterALogoutTheFieldShowsTheStoredNameWhichBecomesTheWritersName) {
    // The stored name and the current name differ on purpose: opening must prefer "zoe" and also
    // write it back to the server model over "Writer 1".
    server->saveLoginData("zoe", "secret");
    server->setUsername("Writer 1");
    open();
    EXPECT_EQ(view->usernameTxt()->text(), "zoe");
    EXPECT_EQ(server->username(), "zoe");
}

TEST_F(WelcomeTest, TouchingTheFieldEmptiesItAndStartWantsAName) {
    open();
    // An untouched field still counts as a name, so the prefilled text is sent.
    EXPECT_EQ(clickOn("startBtn"), (std::vector<std::string>{"ENTER_USERNAME"}));
    const auto* body = sent[0].bodyAs<nlohmann::json>();
    ASSERT_TRUE(body);
    EXPECT_EQ(*body, (nlohmann::json{{"username", "Writer 4711"}}));
    EXPECT_TRUE(view->visible()) << "stays until the welcome closes";

    EXPECT_TRUE(clickOn("usernameTxt").empty());
    EXPECT_EQ(view->usernameTxt()->text(), "");
    EXPECT_TRUE(clickOn("startBtn").empty()) << "no name, no start";
    // The tap on the start button came in between, so the field is tapped again before typing.
    clickOn("usernameTxt");
    host->type(" Kid <Ink> ");
    EXPECT_EQ(clickOn("startBtn"), (std::vector<std::string>{"ENTER_USERNAME"}));
    EXPECT_EQ(*sent[0].bodyAs<nlohmann::json>(), (nlohmann::json{{"username", " Kid <Ink> "}}))
        << "unchanged";
    // Each new focus empties it again.
    clickOn("usernameTxt");
    EXPECT_EQ(view->usernameTxt()->text(), "");
}

TEST_F(WelcomeTest, LoginAndRegisterHideTheScreenAndOpenTheDialog) {
    for (const auto& [button, note] :
         {std::pair{"loginBtn", "OPEN_LOGIN"}, std::pair{"registerBtn", "OPEN_REGISTER"}}) {
        SCOPED_TRACE(button);
        // The second pass opens the screen again after the first has hidden it, so this also
        // covers reopening.
        open();
        EXPECT_EQ(clickOn(button), (std::vector<std::string>{note}));
        EXPECT_FALSE(sent[0].hasBody());
        t.advance(520);
        EXPECT_FALSE(view->visible());
    }
}

TEST_F(WelcomeTest, TheLoginDialogTakesOverAndClosingItUnsignedBringsTheWelcomeBackWithTheStoredName) {
    auto dialog = std::make_shared<games::LoginView>();
    stage->addChild(dialog);
    hub->registerMediator(platform::create<games::LoginMediator>(dialog));
    server->saveLoginData("zoe", "secret");
    open();
    clickOn("loginBtn");
    // At 250 the two fades overlap; at 550 in total both have ended.
    t.advance(250);
    EXPECT_TRUE(view->visible()) << "fading out";
    EXPECT_TRUE(dialog->visible()) << "fading in";
    t.advance(300);
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(dialog->alpha(), 1);
    EXPECT_TRUE(dialog->loginForm()->visible());

    // Changed while the dialog is open, so a welcome screen that refilled its field from the
    // current name would show "Writer 2" instead of "zoe".
    server->setUsername("Writer 2");
    const auto close = dialog->getChildByName("closeBtn")->getBounds(stage.get());
    host->click(close.x + close.width / 2, close.y + close.height / 2);
    t.advance(900);
    EXPECT_FALSE(dialog->visible());
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(view->alpha(), 1);
    EXPECT_EQ(view->usernameTxt()->text(), "zoe");
}
