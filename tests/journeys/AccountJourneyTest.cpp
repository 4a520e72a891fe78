/*
 * Runs whole account stories, from registration to login and logout, by playing scripts against
 * the program and then reading which requests the server received. Each script clicks, types,
 * waits and states what must be on the screen, while the checks after it look at the number, order
 * and fields of the posts. The server's record covers the whole journey, so a second play() adds
 * to the requests of the first. What the app keeps on the device is carried over in the same way,
 * and the automatic login relies on that.
 */
#include <gtest/gtest.h>

#include "tests/journeys/Journey.h"

using journeys::Journey;

// Registration in the default program, refused by the server first, then the first login with the new
// account. The device keeps no password, as the browser edition keeps none: the writer logged in is
// greeted as one all the same.
TEST(Journey, RegistrationWithRefusalsThenTheFirstLogin) {
    Journey journey("registration");
    // This account makes "anna" a name in use, which the first registration needs in order to be
    // refused.
    journey.addWriter("anna", "secret1");
    journey.keepNoPasswords();
    journey.start();
    // The script is a raw string, so a \n in an expected text reaches the script as a backslash
    // and an n and does not end the line. Typing adds to what a field already holds: "anna" and
    // "bel" give "annabel", "abc" and "defgh" give "abcdefgh".
    ASSERT_TRUE(journey.play(R"(
wait 6000
click **.startMenu.topRightMc.logoutBtn
wait 1500
expect **.startMenu hidden
expect **.welcome shown
click **.welcome.registerBtn
wait 1000
expect **.welcome hidden
expect **.login.registerForm shown
# The form's own check names the first field missing.
click **.login.registerForm.registerBtn
expect **.login.registerForm.errorTxt text Please enter an email address.
# The server refuses a name in use and a short password, field by field.
click **.login.registerForm.emailTxt
type zoe@example.org
click **.login.registerForm.usernameTxt
type anna
click **.login.registerForm.passwordTxt
type abc
click **.login.registerForm.passwordRepeatTxt
type abc
click **.login.registerForm.registerBtn
wait 600
expect **.login.registerForm.errorTxt contains username: has already been taken\n
expect **.login.registerForm.errorTxt contains password: is too short (minimum is 6 characters)\n
expect **.login.registerForm.passwordTxt text ***
screenshot {dir}/refused.png
# Mended by typing on: "annabel", and "abcdefgh" twice.
click **.login.registerForm.usernameTxt
type bel
click **.login.registerForm.passwordTxt
type defgh
click **.login.registerForm.passwordRepeatTxt
type defgh
click **.login.registerForm.registerBtn
wait 600
expect **.info.infoBox.messageTxt contains Register nearly done
expect **.login.loginForm shown
expect **.login.registerForm hidden
click **.info.infoBox.okBtn
wait 600
# The first login: after a registration the run greets it as one.
click **.login.loginForm.usernameTxt
type annabel
click **.login.loginForm.passwordTxt
type abcdefgh
click **.login.loginForm.loginBtn
wait 600
expect **.info.infoBox.messageTxt contains Register nearly done
wait 1000
expect **.login hidden
expect **.startMenu shown
expect **.startMenu.topRightMc.usernameTxt text Hey! annabel | logout
screenshot {dir}/greeting.png
)"));
    const auto registrations = journey.requests("POST", "/api/v2/register.json");
    // The form's button is clicked three times but only two posts arrive, since the form stops the
    // empty attempt itself.
    ASSERT_EQ(registrations.size(), 2u);
    EXPECT_EQ(registrations[0]["fields"]["user[username]"], "anna");
    EXPECT_EQ(registrations[1]["fields"]["user[username]"], "annabel");
    // The address was typed only before the refusal, so its presence here shows that the form kept
    // it for the second attempt.
    EXPECT_EQ(registrations[1]["fields"]["user[email]"], "zoe@example.org");
    // Every login is a logout first.
    const auto logins = journey.requests("POST", "/login.json");
    // Neither the start as a guest nor the registration itself posts a login; the one here comes
    // from the login form.
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["fields"]["user[username]"], "annabel");
    EXPECT_EQ(journey.requests("POST", "/logout.json").size(), 2u) << "the menu's logout and the login's";
}

// An app keeps the login, so its next start logs in by itself. By hand, a wrong password and an
// account still to be confirmed each get their own words.
TEST(Journey, AutomaticLoginLogoutAndManualLogins) {
    Journey journey("logins");
    journey.addWriter("bob", "secret2");
    // The last argument leaves this account unconfirmed, so even the right password is turned
    // down.
    journey.addWriter("carl", "secret3", false);
    journey.start();
    // Both plays use this edition. It matters for the second one, which expects the app to have
    // kept the login.
    const Journey::Run phone{.edition = "android"};
    // The wrong password has six characters, and the script presses Backspace six times to empty
    // the field before typing the right one.
    ASSERT_TRUE(journey.play(R"(
wait 6000
expect **.startMenu.topRightMc.usernameTxt contains (Guest)
click **.startMenu.topRightMc.logoutBtn
wait 1500
click **.welcome.loginBtn
wait 1000
expect **.login.loginForm shown
click **.login.loginForm.usernameTxt
type bob
click **.login.loginForm.passwordTxt
type wrong!
click **.login.loginForm.loginBtn
wait 1500
expect **.info shown
expect **.info.infoBox.messageTxt contains We couldn't log you in. Are you sure that you used the right username and password?
screenshot {dir}/wrong-password.png
click **.info.infoBox.okBtn
wait 600
# The dialog stays with the fields filled, for another try.
expect **.login.loginForm shown
click **.login.loginForm.passwordTxt
press Backspace 6
type secret2
click **.login.loginForm.loginBtn
wait 1500
expect **.info.infoBox.messageTxt text Login done\nYou are logged in as bob now.
expect **.login hidden
wait 1500
expect **.startMenu shown
expect **.startMenu.topRightMc.usernameTxt text Hey! bob | logout
)",
                             phone));
    // One post for the wrong password and one for the right one.
    EXPECT_EQ(journey.requests("POST", "/login.json").size(), 2u);

    // The next start: the main menu at once, and the login behind its message.
    ASSERT_TRUE(journey.play(R"(
wait 2300
expect **.info shown
expect **.info.infoBox.messageTxt text Login\nLogging in as bob ...
wait 1200
expect **.info shown
expect **.info.infoBox.messageTxt text Login done\nYou are logged in as bob now.
wait 5000
expect **.startMenu shown
expect **.startMenu.topRightMc.usernameTxt text Hey! bob | logout
# Logging out keeps the name for the welcome screen; carl has not confirmed his account yet.
click **.startMenu.topRightMc.logoutBtn
wait 1500
expect **.welcome.usernameTxt text bob
click **.welcome.loginBtn
wait 1000
click **.login.loginForm.usernameTxt
type carl
click **.login.loginForm.passwordTxt
type secret3
click **.login.loginForm.loginBtn
wait 1500
expect **.info shown
expect **.info.infoBox.messageTxt contains And did you confirmed your account?
screenshot {dir}/unconfirmed.png
)",
                             phone));
    const auto logins = journey.requests("POST", "/login.json");
    // Counted over both starts: 0 is the wrong password, 1 the corrected login, 2 the automatic
    // one and 3 carl's refused attempt. The indexes below depend on this order, so the size is
    // asserted first.
    ASSERT_EQ(logins.size(), 4u);
    EXPECT_EQ(logins[2]["fields"]["user[username]"], "bob") << "the automatic login";
    EXPECT_EQ(logins[3]["fields"]["user[username]"], "carl");
}
