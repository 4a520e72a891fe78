/*
 * Sends the account notifications through a hub with the commands registered and checks three
 * things: what is sent in turn, what login is stored, and what reaches the test server. Two
 * separate states matter here. The model's isLoggedIn() is true as soon as a player has a name,
 * whereas AppConsts::isLoggedIn stands for a login at the server. Server answers arrive later, so
 * tests wait for a notification, a request or a log line before judging the outcome.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/vo/InfoMessageVO.h"
#include "tests/games/model/server/ServerTestHub.h"

using games::AppConsts;
using nlohmann::json;
using server::ServerEndpoint;

namespace {

struct AccountCommandsTest : ::testing::Test {
    testsupport::ServerTestHub h;

    // Starts the hub with the given start parameters and registers the commands on it. Without
    // that registration a notification would be recorded but no command would react.
    std::shared_ptr<games::ServerProxy> start(std::map<std::string, std::string> params = {}) {
        auto model = h.start(testsupport::ServerTestHub::kWebAddress, std::move(params));
        h.registerCommands();
        return model;
    }
    // Leaves out the welcome check itself, since the tests send it and it is recorded like the
    // rest. What remains is what the command caused, in order.
    std::vector<std::string> sentNames() {
        std::vector<std::string> names;
        for (const auto& n : h.sent)
            if (n.name() != AppConsts::CHECK_WELCOME_COMMAND) names.push_back(n.name());
        return names;
    }
    // Yields a null JSON value if the notification was not sent or carries another type, so that a
    // comparison fails cleanly instead of dereferencing null.
    json body(const std::string& name) {
        const auto* note = h.last(name);
        return note && note->bodyAs<json>() ? *note->bodyAs<json>() : json();
    }
};

}  // namespace

TEST_F(AccountCommandsTest, TheWelcomeCheckStartsUnderANameOrLogsInWithTheStoredPassword) {
    // No stored login: the random writer name.
    auto model = start();
    h.hub->sendNotification(AppConsts::CHECK_WELCOME_COMMAND);
    EXPECT_EQ(sentNames(), (std::vector<std::string>{AppConsts::ENTER_USERNAME, AppConsts::CLOSE_WELCOME,
                                                     AppConsts::OPEN_MAIN_MENU}));
    EXPECT_EQ(body(AppConsts::ENTER_USERNAME), (json{{"username", model->username()}}));
    // Having a name is enough for the model to count as logged in; no server was asked.
    EXPECT_TRUE(model->isLoggedIn());

    // A stored name without password: that name, and no server request.
    model->saveLoginData("Anna", "");
    // Cleared so that the lookup below cannot find the random name of the first round.
    h.sent.clear();
    h.hub->sendNotification(AppConsts::CHECK_WELCOME_COMMAND);
    EXPECT_EQ(body(AppConsts::ENTER_USERNAME), (json{{"username", "Anna"}}));
    EXPECT_EQ(model->username(), "Anna");

    // A stored password: the main menu, the login message, the logout and the login.
    h.server.addUser("Anna", "password1");
    model->saveLoginData("Anna", "password1");
    h.sent.clear();
    h.hub->sendNotification(AppConsts::CHECK_WELCOME_COMMAND);
    EXPECT_EQ(sentNames(), (std::vector<std::string>{AppConsts::OPEN_MAIN_MENU, AppConsts::LOGIN,
                                                     AppConsts::SHOW_INFO_MESSEAGE}));
    // The body is a pointer to a shared pointer, hence two dereferences.
    const auto& box =
        **h.last(AppConsts::SHOW_INFO_MESSEAGE)->bodyAs<std::shared_ptr<games::InfoMessageVO>>();
    EXPECT_EQ(box.message, "<h1>Login</h1>Logging in as Anna ...");
    EXPECT_TRUE(box.isWaitMessage());
    ASSERT_TRUE(h.waitFor(AppConsts::LOGIN_SUCCESS));
    // The count covers the whole test. Both requests belong to the stored password, so the two
    // earlier rounds sent none.
    EXPECT_EQ(h.server.requests().size(), 2u);
    EXPECT_TRUE(AppConsts::isLoggedIn);
}

TEST_F(AccountCommandsTest, TheNoLoginAndReplayModesIgnoreAStoredLogin) {
    for (const char* mode : {"MODE_NO_LOGIN", "MODE_VIDEO"}) {
        // Each pass starts again with its own mode, then stores a complete login that would
        // otherwise lead to a server login.
        auto model = start({{"mode", mode}});
        model->saveLoginData("Anna", "password1");
        h.sent.clear();
        h.hub->sendNotification(AppConsts::CHECK_WELCOME_COMMAND);
        EXPECT_EQ(sentNames(), std::vector<std::string>{AppConsts::OPEN_CAREER}) << mode;
    }
    EXPECT_TRUE(h.server.requests().empty());
}

TEST_F(AccountCommandsTest, StartingUnderTheStoredNameKeepsItsPasswordAndAnyOtherNameDropsIt) {
    auto model = start();
    // The comparison is case sensitive: "anna" is a different name from the stored "Anna" and
    // loses the password just as "Bert" does.
    const struct {
        const char* name;
        const char* password;
    } cases[] = {{"Anna", "password1"}, {"anna", ""}, {"Bert", ""}};
    for (const auto& c : cases) {
        // Stored anew in each pass, because entering another name overwrites both the name and the
        // password.
        model->saveLoginData("Anna", "password1");
        h.hub->sendNotification(AppConsts::ENTER_USERNAME, json{{"username", c.name}});
        EXPECT_EQ(model->getLoginData()->username, c.name);
        EXPECT_EQ(model->getLoginData()->password, c.password) << c.name;
        EXPECT_EQ(model->username(), c.name);
        EXPECT_TRUE(model->isLoggedIn());
        EXPECT_FALSE(AppConsts::isLoggedIn) << "no server login";
    }
    EXPECT_TRUE(h.server.requests().empty());
}

TEST_F(AccountCommandsTest, LoggingOutOpensTheWelcomeScreenAtOnceAndKeepsTheStoredLogin) {
    auto model = start();
    model->saveLoginData("Anna", "password1");
    // Both login states are set by hand, so that the checks below prove the logout clears each of
    // them.
    model->setLoggedIn(true);
    AppConsts::isLoggedIn = true;
    h.server.failNext(ServerEndpoint::Logout, testsupport::ServerFault::answer(500, "{}"));
    h.hub->sendNotification(AppConsts::LOGOUT);
    // Checked before the run loop turns, so the welcome screen cannot depend on the server's
    // answer, which is a prepared failure.
    EXPECT_EQ(sentNames(), (std::vector<std::string>{AppConsts::LOGOUT, AppConsts::OPEN_WELCOME}));
    EXPECT_FALSE(model->isLoggedIn());
    EXPECT_FALSE(AppConsts::isLoggedIn);
    ASSERT_TRUE(h.waitForRequests(1));
    // The failure must have been handled before the next line can show that no LOGOUT_ERROR
    // followed. The log line is the only sign of it.
    ASSERT_TRUE(h.http.turnUntil([&] { return h.t.log().contains("logout failed"); }));
    EXPECT_EQ(h.last(AppConsts::LOGOUT_ERROR), nullptr) << "the logout is silent";
    EXPECT_EQ(model->getLoginData()->password, "password1");
}

TEST_F(AccountCommandsTest, RegisteringSendsTheFormAndNamesTheFieldsTheServerRefused) {
    auto model = start();
    // The two passwords differ on purpose. The form is sent all the same, so it is the server that
    // refuses it, and the error names the field as the server spells it, password_confirmation.
    h.hub->sendNotification(AppConsts::REGISTER, json{{"username", "Neo"},
                                                      {"password", "matrix-pw"},
                                                      {"passwordConfirmation", "other-pw"},
                                                      {"email", "neo@example.org"}});
    ASSERT_TRUE(h.waitFor(AppConsts::REGISTER_ERROR));
    const auto request = h.server.requests(ServerEndpoint::Register).at(0);
    EXPECT_EQ(request.field("user[username]"), "Neo");
    EXPECT_EQ(request.field("user[password]"), "matrix-pw");
    EXPECT_EQ(request.field("user[password_confirmation]"), "other-pw");
    EXPECT_EQ(request.field("user[email]"), "neo@example.org");
    EXPECT_TRUE(h.last(AppConsts::REGISTER_ERROR)->bodyAs<json>()->contains("password_confirmation"));
    // A refused registration must not leave a login behind on the device.
    EXPECT_FALSE(model->getLoginData().has_value());
}

// These commands expect a JSON object. Given a string, they must neither change the name nor
// contact the server.
TEST_F(AccountCommandsTest, ABodyOfAnotherTypeIsIgnored) {
    auto model = start();
    const std::string before = model->username();
    for (const std::string name : {AppConsts::ENTER_USERNAME, AppConsts::LOGIN, AppConsts::REGISTER})
        h.hub->sendNotification(name, std::string("not an object"));
    EXPECT_EQ(model->username(), before);
    EXPECT_FALSE(model->isLoggedIn());
    EXPECT_TRUE(h.server.requests().empty());
}
