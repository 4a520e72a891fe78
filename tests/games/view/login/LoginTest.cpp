/*
 * Runs the login dialog with its mediator and the server model on a hub, and plays both the user
 * and the server. The user's side goes through a headless host that clicks and types on the stage,
 * so visibility, locking and focus count as they would on a screen. The server's side is played by
 * sending the notifications that report a success or a refusal. Each click or send first empties
 * the list of recorded notifications, so a check sees just what that one step caused. Fades run on
 * the test clock, and tests step past them before they click on a form or read its final look.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/server/ServerProxy.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/view/login/LoginFormView.h"
#include "games/view/login/LoginMediator.h"
#include "games/view/login/LoginView.h"
#include "games/view/login/RegisterFormView.h"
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
using games::InfoMessageVO;
using games::T;

namespace {

constexpr const char* kHub = "login-test";

// The shipped dialog and its mediator on a hub with the server model; every notification is kept.
struct LoginTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<platform::Facade> hub;
    std::shared_ptr<games::ServerProxy> server;
    std::shared_ptr<games::LoginView> view;
    testsupport::NotificationRecorder notes;
    // Refers to the recorder's own list, so clearing it here resets names() as well. It must stay
    // declared after notes, because members are initialized in the order of their declaration.
    std::vector<platform::Notification>& sent = notes.sent;
    std::unique_ptr<platform::HeadlessHost> host;

    void SetUp() override {
        t.runtime().provide(testsupport::sharedTestFonts());
        ASSERT_TRUE(testsupport::loadContentPackage("assets/menu"));
        hub = platform::Facade::getInstance(kHub);
        server = platform::create<games::ServerProxy>();
        // The last test changes the login state on this same server object, which is why the
        // fixture keeps a pointer to it.
        hub->registerProxy(server);
        view = std::make_shared<games::LoginView>();
        stage->addChild(view);
        hub->registerMediator(platform::create<games::LoginMediator>(view));
        host = std::make_unique<platform::HeadlessHost>(t.runtime(), stage);
    }
    void TearDown() override { platform::Facade::removeCore(kHub); }
    // Clears the record first, so the note sent here comes first in names() and whatever it set
    // off follows in order. A test that needs earlier notes has to read them before the next send.
    void send(const std::string& name, std::any body = {}, const std::string& type = "") {
        sent.clear();
        hub->sendNotification(name, std::move(body), type);
    }
    std::vector<std::string> names() const { return notes.names(); }
    std::shared_ptr<InfoMessageVO> box() const { return notes.box(); }
    // Clicks the middle of the object's bounds in stage coordinates: x 100 with width 40 gives
    // 120. The host decides what the click reaches, so a locked or hidden target gets nothing. The
    // result holds only the notifications of this click.
    std::vector<std::string> clickOn(const platform::DisplayObject& object) {
        const auto bounds = object.getBounds(stage.get());
        sent.clear();
        host->click(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
        return names();
    }
    // The click gives the field the focus and the host then types into whatever has it, so the
    // field must be on a visible form. It also clears the record, through clickOn.
    void typeInto(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
        clickOn(*field);
        host->type(text);
    }
    games::RegisterFormView& registration() const { return *view->registerForm(); }
    std::string errorText() const { return registration().errorTxt()->text(); }
    // Sets the texts directly and not by typing, so it moves no focus and works while the dialog
    // is hidden, as the logout test needs.
    void fillRegistration(const char* email, const char* name, const char* password, const char* repeat) {
        registration().emailTxt()->setText(email);
        registration().usernameTxt()->setText(name);
        registration().passwordTxt()->setText(password);
        registration().passwordRepeatTxt()->setText(repeat);
    }
    // A real click, so the registration tab must be open and unlocked. An empty result means that
    // the form refused to send or took no input.
    std::vector<std::string> clickRegister() {
        return clickOn(*registration().getChildByName("registerBtn"));
    }
};

}  // namespace

TEST_F(LoginTest, HiddenAtCreationWithTheLoginTabMarkedAndTheTabsSwitchTheForms) {
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(view->alpha(), 0);
    // Frame 1 is the look of the tab that is open and frame 2 that of the other one, so the two
    // numbers swap with each switch.
    EXPECT_EQ(view->loginTab()->currentFrame(), 1);
    EXPECT_EQ(view->registerTab()->currentFrame(), 2);
    EXPECT_FALSE(view->loginForm()->visible());
    EXPECT_FALSE(registration().visible());
    EXPECT_TRUE(view->registerForm()->passwordTxt()->displayAsPassword());
    EXPECT_TRUE(view->registerForm()->passwordRepeatTxt()->displayAsPassword());
    EXPECT_TRUE(view->loginForm()->passwordTxt()->displayAsPassword());
    EXPECT_FALSE(view->getChildByName("statusTxt")->visible());

    send(AppConsts::OPEN_REGISTER);
    // 550 ms is longer than the dialog and its forms take to fade, so the alphas read after it are
    // final.
    t.advance(550);
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(view->alpha(), 1);
    EXPECT_EQ(registration().alpha(), 1);
    EXPECT_FALSE(view->loginForm()->visible());
    EXPECT_EQ(view->loginTab()->currentFrame(), 2);
    EXPECT_EQ(view->registerTab()->currentFrame(), 1);

    clickOn(*view->loginTab());
    t.advance(550);
    EXPECT_TRUE(view->loginForm()->visible());
    EXPECT_FALSE(registration().visible());
    EXPECT_EQ(view->loginTab()->currentFrame(), 1);
    EXPECT_EQ(view->registerTab()->currentFrame(), 2);
    clickOn(*view->registerTab());
    t.advance(550);
    EXPECT_TRUE(registration().visible());
    // The first round comes from the registration form and has to switch. The second finds the
    // login form open already and must leave it so.
    for (const char* loginTab : {"OPEN_LOGIN", "showLoginDialog"}) {
        send(loginTab);
        t.advance(550);
        EXPECT_TRUE(view->loginForm()->visible()) << loginTab;
        EXPECT_FALSE(registration().visible()) << loginTab;
    }
}

TEST_F(LoginTest, TheLoginButtonWantsBothFieldsAndSendsThemUnchanged) {
    send(AppConsts::OPEN_LOGIN);
    t.advance(550);
    const auto& form = *view->loginForm();
    const auto& button = *form.getChildByName("loginBtn");
    EXPECT_TRUE(clickOn(button).empty()) << "both empty";
    typeInto(form.usernameTxt(), " Zoe ");
    EXPECT_TRUE(clickOn(button).empty()) << "no password";
    typeInto(form.passwordTxt(), "p&ss word");
    // The mask has one star for each of the nine characters, the & and the space included, while
    // text() and the message below keep the real password.
    EXPECT_EQ(form.passwordTxt()->dumpText(), "*********");
    EXPECT_EQ(clickOn(button), (std::vector<std::string>{"LOGIN"}));
    // The whole object is compared, so an added key would fail as well as a trimmed space or an
    // escaped &.
    const auto* body = sent[0].bodyAs<nlohmann::json>();
    ASSERT_TRUE(body);
    EXPECT_EQ(*body, (nlohmann::json{{"username", " Zoe "}, {"password", "p&ss word"}}));
    EXPECT_EQ(form.usernameTxt()->text(), " Zoe ") << "the fields keep their texts";
    // Unlike the registration form, the login form can send again at once, with no answer in
    // between.
    EXPECT_EQ(clickOn(button), (std::vector<std::string>{"LOGIN"})) << "not locked";
}

TEST_F(LoginTest, EachTabOpensWithTheFocusInItsFirstEmptyFieldAndTheClosedDialogGivesItBack) {
    const auto& form = *view->loginForm();
    send(AppConsts::OPEN_LOGIN);
    // No field was clicked and no time has passed: opening the dialog sets the focus at once,
    // before the fade is over.
    host->type("Zoe");
    EXPECT_EQ(form.usernameTxt()->text(), "Zoe");
    clickOn(*view->registerTab());
    EXPECT_EQ(stage->focus(), registration().emailTxt().get());
    clickOn(*view->loginTab());
    EXPECT_EQ(stage->focus(), form.passwordTxt().get()) << "the name is there already";
    clickOn(*view->getChildByName("closeBtn"));
    // Closing drops the focus, so later keys do not go on into a field of the closed dialog.
    EXPECT_EQ(stage->focus(), nullptr);
}

TEST_F(LoginTest, ALogoutLeavesNoPasswordInTheForms) {
    const auto& form = *view->loginForm();
    form.usernameTxt()->setText("Zoe");
    form.passwordTxt()->setText("secret1");
    fillRegistration("zoe@example.org", "Zoe", "secret1", "secret1");
    // The dialog was never opened here, so the passwords are wiped even while it is hidden.
    send(AppConsts::LOGOUT);
    EXPECT_EQ(form.passwordTxt()->text(), "");
    EXPECT_EQ(registration().passwordTxt()->text(), "");
    EXPECT_EQ(registration().passwordRepeatTxt()->text(), "");
    EXPECT_EQ(form.usernameTxt()->text(), "Zoe") << "the name may stay";
}

// The fields are checked in the order email, name, password, and the first empty one ends the
// check. With all of them empty only the email is named. Each error replaces the one before, and
// the form stays unlocked, which lets the next row click again.
TEST_F(LoginTest, TheRegistrationCheckReportsTheFirstMissingFieldOnly) {
    send(AppConsts::OPEN_REGISTER);
    t.advance(550);
    const struct {
        const char *email, *name, *password, *error;
    } cases[] = {
        {"", "", "", "Please enter an email address."},
        {"", "zoe", "pw", "Please enter an email address."},
        {"z@example.org", "", "", "Please enter a writer name."},
        {"z@example.org", "zoe", "", "Please insert a password."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        fillRegistration(c.email, c.name, c.password, "");
        EXPECT_TRUE(clickRegister().empty());
        EXPECT_EQ(errorText(), c.error);
        EXPECT_FALSE(registration().locked());
    }
}

// The form does not compare the two passwords: "one" and "two" pass its check and both go out, so
// a mismatch has to come back as a refusal.
TEST_F(LoginTest, APassingCheckLocksTheFormAndSendsBothPasswordsEvenWhenTheyDiffer) {
    send(AppConsts::OPEN_REGISTER);
    t.advance(550);
    fillRegistration("z@example.org", "zoe", "one", "two");
    // A text left from an earlier attempt, to show that a passing check clears it.
    registration().errorTxt()->setText("old");
    EXPECT_EQ(clickRegister(), (std::vector<std::string>{"REGISTER"}));
    EXPECT_EQ(errorText(), "");
    const auto* body = sent[0].bodyAs<nlohmann::json>();
    ASSERT_TRUE(body);
    EXPECT_EQ(*body, (nlohmann::json{{"username", "zoe"},
                                     {"password", "one"},
                                     {"passwordConfirmation", "two"},
                                     {"email", "z@example.org"}}));
    EXPECT_TRUE(registration().locked());
    // Input is cut off at once, while the dimming to half alpha takes time. That order keeps a
    // quick second click from sending the registration twice.
    EXPECT_FALSE(registration().mouseChildren());
    t.advance(350);
    EXPECT_EQ(registration().alpha(), 0.5);
    EXPECT_TRUE(clickRegister().empty()) << "a locked form takes no input";
}

TEST_F(LoginTest, ServerRefusalsListEveryFieldMessageAndUnlockTheForm) {
    send(AppConsts::OPEN_REGISTER);
    t.advance(550);
    fillRegistration("z@example.org", "zoe", "one", "two");
    clickRegister();
    // Field names map to lists of messages. nlohmann::json sorts object keys by default, so email
    // may come before username whatever is written here. The checks therefore look for each
    // field's lines on their own and then compare the total length, which rules out any further
    // text.
    const nlohmann::json error{{"username", {"is too short", "has already been taken"}},
                               {"email", {"is invalid <b>"}}};
    send(AppConsts::REGISTER_ERROR, error, AppConsts::ERROR_WRONG_PASSWORD);
    EXPECT_FALSE(registration().locked());
    EXPECT_TRUE(registration().mouseChildren());
    t.advance(350);
    EXPECT_EQ(registration().alpha(), 1);
    const std::string lines = errorText();
    EXPECT_NE(lines.find("username: is too short\nusername: has already been taken\n"), std::string::npos)
        << lines;
    // The <b> stays as it came, since the error field is read as plain text. The info box of a
    // login does escape names and messages.
    EXPECT_NE(lines.find("email: is invalid <b>\n"), std::string::npos) << lines;
    EXPECT_EQ(lines.size(),
              std::string("username: is too short\nusername: has already been taken\nemail: is invalid <b>\n")
                  .size());

    // The refusal left the texts in the fields, so a click alone sends and locks again. Each kind
    // of error below has to lift a fresh lock.
    clickRegister();
    // Comes without a body: the type alone selects the message.
    send(AppConsts::REGISTER_ERROR, {}, AppConsts::ERROR_NO_CONNECTION);
    EXPECT_EQ(errorText(), "Connection error. You need internet access to register.");
    EXPECT_FALSE(registration().locked());
    // A body of another shape lists nothing and keeps the form usable.
    clickRegister();
    send(AppConsts::REGISTER_ERROR, nlohmann::json("no object"), AppConsts::ERROR_WRONG_PASSWORD);
    EXPECT_EQ(errorText(), "");
    EXPECT_FALSE(registration().locked());
}

TEST_F(LoginTest, AnAcceptedRegistrationKeepsTheFormLockedWhenItShowsAgain) {
    send(AppConsts::OPEN_REGISTER);
    t.advance(550);
    fillRegistration("z@example.org", "zoe", "one", "one");
    clickRegister();
    // No refusal arrives between the click and here, so nothing lifts the lock. Leaving the tab
    // and coming back must not reset it, and the fade in has to end at the dimmed 0.5 and not at
    // 1.
    send(AppConsts::SHOW_LOGIN_DIALOG);
    send(AppConsts::OPEN_REGISTER);
    t.advance(550);
    EXPECT_TRUE(registration().visible());
    EXPECT_TRUE(registration().locked());
    EXPECT_EQ(registration().alpha(), 0.5);
}

TEST_F(LoginTest, ALoginIsConfirmedForTwoSecondsAndTheDialogFadesOut) {
    send(AppConsts::OPEN_LOGIN);
    t.advance(550);
    // The user's name travels as the notification's type and not as its body. The message is
    // markup, so the name is escaped on its way in: Zoe<3 becomes Zoe&lt;3.
    send(AppConsts::LOGIN_SUCCESS, {}, "Zoe<3");
    const auto request = box();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->message, "<h1>Login done</h1>You are logged in as Zoe&lt;3 now.");
    EXPECT_FALSE(request->multiline);
    EXPECT_TRUE(request->closeOnClick);
    EXPECT_FALSE(request->showOk);
    EXPECT_FALSE(request->showCancel);
    EXPECT_EQ(request->hideDelay, 2000);
    t.advance(550);
    EXPECT_FALSE(view->visible());
}

TEST_F(LoginTest, ARefusedLoginReplacesTheWaitBoxAndLeavesTheDialogAsItIs) {
    const struct {
        // A std::string and not a char pointer, because one row joins two texts and a pointer into
        // that temporary would dangle.
        std::string type, message;
    } cases[] = {
        {"ERROR_NO_CONNECTION", T::LOGIN_CONNECTION_ERROR_MESSAGE},
        {"ERROR_AUTH", T::LOGIN_AUTH_ERROR_MESSAGE},
        {"ERROR_WRONG_PASSWORD", T::LOGIN_ERROR_MESSAGE},
        {"Please confirm first", T::LOGIN_ERROR_MESSAGE},
        {"You have to confirm <your> account",
         std::string(T::LOGIN_ERROR_MESSAGE) + " You have to confirm &lt;your&gt; account"},
        {"you lower case", T::LOGIN_ERROR_MESSAGE},
    };
    send(AppConsts::OPEN_LOGIN);
    t.advance(550);
    // The three known types select a message, and other types count as a text from the server. One
    // that starts with "You" is added to the general message, escaped. "Please confirm first" and
    // "you lower case" are dropped, so the capital letter matters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        send(AppConsts::LOGIN_ERROR, {}, c.type);
        // The wait box is taken away before the new box is asked for, and the exact order is part
        // of the check.
        ASSERT_EQ(names(),
                  (std::vector<std::string>{"loginError", "HIDE_INFO_MESSEAGE", "SHOW_INFO_MESSEAGE"}));
        const auto request = box();
        EXPECT_EQ(request->message, c.message);
        EXPECT_TRUE(request->multiline);
        EXPECT_TRUE(request->closeOnClick);
        EXPECT_TRUE(request->showOk);
        EXPECT_FALSE(request->showCancel);
        EXPECT_EQ(request->hideDelay, 10000);
        // As long as a successful login needs to fade the dialog out, so a fade started by mistake
        // would show here.
        t.advance(550);
        EXPECT_TRUE(view->visible()) << "open for another try";
    }
}

TEST_F(LoginTest, ErrorsOfTheLoginAtStartShowWhileTheDialogIsHidden) {
    // Nothing has opened the dialog in this test. The box then differs from the one for an open
    // dialog: it has no OK button and goes after 3000 ms instead of 10000.
    send(AppConsts::LOGOUT_ERROR, {}, AppConsts::ERROR_NO_CONNECTION);
    ASSERT_EQ(names(),
              (std::vector<std::string>{"LOGOUT_ERROR", "HIDE_INFO_MESSEAGE", "SHOW_INFO_MESSEAGE"}));
    auto request = box();
    EXPECT_EQ(request->message, T::LOGIN_CONNECTION_ERROR_MESSAGE);
    EXPECT_TRUE(request->multiline);
    EXPECT_TRUE(request->closeOnClick);
    EXPECT_FALSE(request->showOk);
    EXPECT_EQ(request->hideDelay, 3000);
    send(AppConsts::LOGIN_ERROR, {}, AppConsts::ERROR_AUTH);
    EXPECT_EQ(box()->message, T::LOGIN_AUTH_ERROR_MESSAGE);
    t.advance(600);
    // Reporting an error must not bring the dialog up either.
    EXPECT_FALSE(view->visible());
}

TEST_F(LoginTest, ALoginAfterARegistrationFadesOutAndOpensTheMainMenu) {
    send(AppConsts::OPEN_LOGIN);
    t.advance(550);
    send(AppConsts::REGISTER_SUCCESS, {}, "zoe");
    // The main menu is requested in the same step as the message, before the dialog has finished
    // fading out.
    ASSERT_EQ(names(), (std::vector<std::string>{"registerSuccess", "SHOW_INFO_MESSEAGE", "OPEN_MAIN_MENU"}));
    const auto request = box();
    EXPECT_EQ(request->message, T::REGISTER_SUCCESS_MESSAGE);
    EXPECT_TRUE(request->multiline);
    EXPECT_TRUE(request->closeOnClick);
    EXPECT_FALSE(request->showOk);
    EXPECT_EQ(request->hideDelay, 3000);
    t.advance(550);
    EXPECT_FALSE(view->visible());
}

TEST_F(LoginTest, ClosingWithoutBeingSignedInGoesBackToTheWelcomeScreen) {
    // The second round opens the same dialog again after its first close, so closing must leave it
    // fit for reuse. Both rounds fade out, and only the one that is not signed in asks for the
    // welcome screen.
    for (bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        server->setLoggedIn(signedIn);
        send(AppConsts::OPEN_LOGIN);
        t.advance(550);
        EXPECT_EQ(clickOn(*view->getChildByName("closeBtn")),
                  signedIn ? std::vector<std::string>{} : std::vector<std::string>{"OPEN_WELCOME"});
        t.advance(550);
        EXPECT_FALSE(view->visible());
    }
}
