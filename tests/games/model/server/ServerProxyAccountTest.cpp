/*
 * Runs login, logout and registration of the ServerProxy against a local test server and checks
 * the notifications sent, the requests made and the login data kept. A login begins with a logout,
 * and the login request follows only if that succeeds. The login data outlive the run: the name is
 * kept scrambled in the key-value store and the password in a separate secret store. Answers
 * arrive while the loop turns, so the tests wait for a notification, a request count or a log
 * entry before they check.
 */
#include <gtest/gtest.h>

#include <regex>

#include <nlohmann/json.hpp>

#include "coreLib/utils/XORcipher.h"
#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/vo/InfoMessageVO.h"
#include "platform/core/Utf16.h"
#include "tests/games/model/server/ServerTestHub.h"

using games::AppConsts;
using games::ServerProxy;
using nlohmann::json;
using server::ServerEndpoint;
using testsupport::ServerFault;

namespace {

struct ServerProxyAccountTest : ::testing::Test {
    testsupport::ServerTestHub h;

    // Opened anew on each call, so it can be used after restartStorage() without holding on to a
    // store from before.
    std::shared_ptr<platform::KeyValueStore> store() { return h.t.storage().open(AppConsts::SO_NAME); }
    std::string storeFile() { return testsupport::readFile(h.t.storeRoot() / "Murovant.json"); }
    // The login as the login command starts it: a logout, then the login.
    void loginAs(const std::string& name, const std::string& password) {
        // Name and password must be set before the logout, since the login that follows it takes
        // them from the model. The first flag of logout() asks for that login, the second keeps a
        // failure silent.
        h.model->setUsername(name);
        h.model->setPassword(password);
        h.model->logout(true, false);
    }
};

}  // namespace

TEST_F(ServerProxyAccountTest, AFreshInstallStartsSignedOutUnderARandomWriterName) {
    auto model = h.start();
    // Allows 0 to 10000 without leading zeros: "Writer 0" and "Writer 10000" match, "Writer 007"
    // does not.
    EXPECT_TRUE(std::regex_match(model->username(), std::regex("Writer (0|[1-9][0-9]{0,3}|10000)")))
        << model->username();
    EXPECT_FALSE(model->isLoggedIn());
    EXPECT_FALSE(AppConsts::isLoggedIn);
    EXPECT_FALSE(model->token().has_value());
    EXPECT_FALSE(model->getLoginData().has_value());
    EXPECT_EQ(model->saveType(), "online");
}

TEST_F(ServerProxyAccountTest, ALoginLogsOutFirstTakesTheServersNameAndKeepsThePasswordOutOfTheStore) {
    h.server.addUser("Anna", "s3cret-pw");
    auto model = h.start();
    loginAs("anna", "s3cret-pw");
    ASSERT_TRUE(h.waitFor(AppConsts::LOGIN_SUCCESS));

    const auto requests = h.server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].endpoint, ServerEndpoint::Logout);
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(requests[1].endpoint, ServerEndpoint::Login);
    EXPECT_EQ(requests[1].field("user[username]"), "anna");
    EXPECT_EQ(requests[1].field("user[password]"), "s3cret-pw");

    // The notification's type carries the name itself, in the server's spelling "Anna" and not as
    // typed.
    EXPECT_EQ(h.last(AppConsts::LOGIN_SUCCESS)->type(), "Anna");
    EXPECT_EQ(model->username(), "Anna");
    EXPECT_TRUE(model->isLoggedIn());
    EXPECT_TRUE(AppConsts::isLoggedIn);
    ASSERT_TRUE(model->token().has_value());
    EXPECT_EQ(h.server.requests().size(), 2u);

    // Stored as typed, when the login started.
    const auto login = model->getLoginData();
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->username, "anna");
    EXPECT_EQ(login->password, "s3cret-pw");
    EXPECT_EQ(h.secrets->secrets.at(ServerProxy::PASSWORD_SECRET), "s3cret-pw");
    EXPECT_TRUE(store()->get("password").isNull());
    // Searching the raw file finds the password under any key, not just under the one checked
    // above.
    const std::string file = storeFile();
    EXPECT_EQ(file.find("s3cret-pw"), std::string::npos);
    EXPECT_EQ(file.find("anna"), std::string::npos) << "the name is scrambled";
    // The log is the other place where the password or the token could turn up in plain text.
    for (const auto& record : h.t.log().records())
        EXPECT_EQ(record.message.find("s3cret-pw"), std::string::npos) << record.message;
    for (const auto& record : h.t.log().records())
        EXPECT_EQ(record.message.find(*model->token()), std::string::npos) << record.message;
}

TEST_F(ServerProxyAccountTest, EveryKindOfRefusedOrFailedLoginBecomesLoginErrorWithItsCode) {
    h.server.addUser("anna", "password1");
    h.server.addUser("bob", "password1", "", false);
    // A 2xx answer without a token gives its message as the error type. If the message is empty,
    // or the body is no JSON, the type falls back to ERROR_WRONG_PASSWORD, the same as for the
    // server's own 406.
    const struct {
        std::optional<ServerFault> fault;
        std::string user;
        std::string password;
        std::string type;
        bool answered;  // a 2xx answer, which drops the page's token; a failed request leaves it
    } cases[] = {
        // The server's own refusals: 406 for the wrong password, 401 for an unconfirmed account.
        {std::nullopt, "anna", "wrong-password", AppConsts::ERROR_WRONG_PASSWORD, false},
        {std::nullopt, "bob", "password1", AppConsts::ERROR_AUTH, false},
        {ServerFault::answer(500, "{}"), "anna", "password1", AppConsts::ERROR_NO_CONNECTION, false},
        {ServerFault::notJson(), "anna", "password1", AppConsts::ERROR_WRONG_PASSWORD, true},
        {ServerFault::answer(200, R"({"token": "", "message": "Confirm your account first."})"), "anna",
         "password1", "Confirm your account first.", true},
        {ServerFault::answer(200, R"({"message": ""})"), "anna", "password1", AppConsts::ERROR_WRONG_PASSWORD,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Each case starts a new model with a token from the page, so the check below can see
        // whether the answer dropped it.
        auto model = h.start(testsupport::ServerTestHub::kWebAddress, {{"token", "from-the-page"}});
        // A fault that an earlier case left unused would otherwise hit this case's login.
        h.server.clearFaults();
        if (c.fault) h.server.failNext(ServerEndpoint::Login, *c.fault);
        loginAs(c.user, c.password);
        ASSERT_TRUE(h.waitFor(AppConsts::LOGIN_ERROR));
        EXPECT_EQ(h.last(AppConsts::LOGIN_ERROR)->type(), c.type);
        EXPECT_EQ(h.last(AppConsts::LOGIN_SUCCESS), nullptr);
        EXPECT_FALSE(model->isLoggedIn());
        EXPECT_FALSE(AppConsts::isLoggedIn);
        EXPECT_EQ(model->token().has_value(), !c.answered);
        // The refused login stays stored, so the next start tries it again.
        EXPECT_EQ(model->getLoginData()->password, c.password);
    }
}

TEST_F(ServerProxyAccountTest, AFailedLogoutStopsTheLoginAndIsReportedUnlessSilent) {
    auto model = h.start();
    // Stored first, so that a login which saved its data too early would be seen to overwrite it.
    model->saveLoginData("stored", "old");
    h.server.failNext(ServerEndpoint::Logout, ServerFault::answer(500, "{}"));
    loginAs("anna", "password1");
    ASSERT_TRUE(h.waitFor(AppConsts::LOGOUT_ERROR));
    EXPECT_EQ(h.last(AppConsts::LOGOUT_ERROR)->type(), AppConsts::ERROR_NO_CONNECTION);
    EXPECT_EQ(h.server.requests(ServerEndpoint::Login).size(), 0u);
    // The model itself keeps the typed name and password; only the stored pair is still the old
    // one.
    EXPECT_EQ(model->username(), "anna");
    EXPECT_EQ(model->password(), "password1");
    EXPECT_EQ(model->getLoginData()->username, "stored") << "nothing new is stored";

    // last() would otherwise still find the LOGOUT_ERROR of the first part. The log is cleared
    // below for the same reason, before the wait for "logout failed".
    h.sent.clear();
    h.server.failNext(ServerEndpoint::Logout, ServerFault::answer(503, "{}"));
    h.t.log().clear();
    model->logout(false, true);
    // A silent failure sends no notification, so the log entry is the only sign to wait for.
    ASSERT_TRUE(h.http.turnUntil([&] { return h.t.log().contains("logout failed"); }));
    EXPECT_EQ(h.last(AppConsts::LOGOUT_ERROR), nullptr);

    // A refused connection fails the logout the same way.
    h.server.stop();
    loginAs("anna", "password1");
    ASSERT_TRUE(h.waitFor(AppConsts::LOGOUT_ERROR));
    EXPECT_EQ(h.last(AppConsts::LOGOUT_ERROR)->type(), AppConsts::ERROR_NO_CONNECTION);
}

TEST_F(ServerProxyAccountTest, OnlyTheAnswerOfTheNewestLoginCounts) {
    h.server.addUser("anna", "password1");
    h.server.addUser("bert", "password2");
    auto model = h.start();
    // Holds back only the next login, so bert's login is answered while anna's still waits.
    h.server.failNext(ServerEndpoint::Login, ServerFault::held());
    loginAs("anna", "password1");
    // Two requests are anna's logout and her login. Waiting for both makes sure that the held
    // login is hers; bert's pair brings the count to 4.
    ASSERT_TRUE(h.waitForRequests(2));
    loginAs("bert", "password2");
    ASSERT_TRUE(h.waitForRequests(4));
    ASSERT_TRUE(h.waitFor(AppConsts::LOGIN_SUCCESS));
    // The first answer comes, and is dropped.
    h.t.log().clear();
    h.server.releaseHeld();
    ASSERT_TRUE(h.waitForRequests(4));
    h.server.stop();
    std::size_t successes = 0;
    // Counted over everything sent, because last() would not show a second success.
    for (const auto& n : h.sent)
        successes += n.name() == AppConsts::LOGIN_SUCCESS;
    EXPECT_EQ(successes, 1u);
    EXPECT_EQ(model->username(), "bert");
}

TEST_F(ServerProxyAccountTest, AnAcceptedRegistrationIsStoredAndLaterLoginsOfTheRunAreRegisterSuccess) {
    auto model = h.start();
    model->registerUser("Neo", "neo@example.org", "matrix-pw", "matrix-pw");
    ASSERT_TRUE(h.waitFor(AppConsts::SHOW_LOGIN_DIALOG));
    const auto requests = h.server.requests(ServerEndpoint::Register);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].field("user[email]"), "neo@example.org");
    EXPECT_EQ(requests[0].field("user[password_confirmation]"), "matrix-pw");
    const auto* message = h.last(AppConsts::SHOW_INFO_MESSEAGE);
    ASSERT_NE(message, nullptr);
    // The body is a shared pointer and bodyAs() returns a pointer to it, hence the two
    // dereferences.
    const auto& box = **message->bodyAs<std::shared_ptr<games::InfoMessageVO>>();
    EXPECT_EQ(box.message, games::T::REGISTER_SUCCESS_MESSAGE);
    EXPECT_TRUE(box.multiline && box.closeOnClick && box.showOk);
    EXPECT_FALSE(model->isLoggedIn()) << "a registration does not log in";
    EXPECT_EQ(model->getLoginData()->username, "Neo");
    EXPECT_EQ(model->getLoginData()->password, "matrix-pw");

    // Without the confirmation the server would refuse the login with 401, as it does for bob
    // above.
    h.server.confirmRegistration("Neo");
    loginAs("Neo", "matrix-pw");
    // An ordinary login, but the model remembers that it registered in this run and sends
    // REGISTER_SUCCESS in place of LOGIN_SUCCESS.
    ASSERT_TRUE(h.waitFor(AppConsts::REGISTER_SUCCESS));
    EXPECT_EQ(h.last(AppConsts::REGISTER_SUCCESS)->type(), "Neo");
    EXPECT_EQ(h.last(AppConsts::LOGIN_SUCCESS), nullptr);
}

TEST_F(ServerProxyAccountTest, ARefusedOrFailedRegistrationStoresNothing) {
    // Takes the name beforehand, so the registration below is refused with an error listed under
    // "username".
    h.server.addUser("Neo", "password1", "neo@example.org");
    auto model = h.start();
    model->registerUser("Neo", "other@example.org", "password2", "password2");
    ASSERT_TRUE(h.waitFor(AppConsts::REGISTER_ERROR));
    const auto* refused = h.last(AppConsts::REGISTER_ERROR);
    EXPECT_EQ(refused->type(), AppConsts::ERROR_WRONG_PASSWORD);
    const auto* errors = refused->bodyAs<json>();
    ASSERT_NE(errors, nullptr);
    EXPECT_TRUE(errors->is_object() && errors->contains("username")) << errors->dump();

    // None of these answers carries a list of errors: one is no JSON, one is a 500, one is JSON
    // null. They count as a failed connection, and the notification has no body.
    for (const ServerFault& fault :
         {ServerFault::notJson(), ServerFault::answer(500, "{}"), ServerFault::jsonNull()}) {
        // Without this, waitFor() could be satisfied by the REGISTER_ERROR of the round before.
        h.sent.clear();
        h.server.failNext(ServerEndpoint::Register, fault);
        model->registerUser("Trinity", "t@example.org", "pw", "pw");
        ASSERT_TRUE(h.waitFor(AppConsts::REGISTER_ERROR));
        EXPECT_EQ(h.last(AppConsts::REGISTER_ERROR)->type(), AppConsts::ERROR_NO_CONNECTION);
        EXPECT_FALSE(h.last(AppConsts::REGISTER_ERROR)->hasBody());
    }
    EXPECT_FALSE(model->getLoginData().has_value());
    EXPECT_FALSE(model->hasRegistered());
}

TEST_F(ServerProxyAccountTest, AnEarlierVersionsScrambledPasswordIsReadAndMovedToTheSecretStore) {
    auto model = h.start();
    // The cipher works on UTF-16 text, so the UTF-8 literal is converted first; the "ü" in the
    // name shows that it survives the way back.
    const auto scrambled = [](const std::string& text) {
        return platform::StoreValue(corelib::XORcipher::encode(platform::fromUtf8(text)));
    };
    store()->set("username", scrambled("Jürgen"));
    store()->set("password", scrambled("alt-pw"));
    auto login = model->getLoginData();
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->username, "Jürgen");
    EXPECT_EQ(login->password, "alt-pw");

    // The move is checked after a save: the old entry is gone from the key-value store and the
    // password is in the secret store.
    model->saveLoginData(login->username, login->password);
    EXPECT_TRUE(store()->get("password").isNull());
    EXPECT_EQ(h.secrets->secrets.at(ServerProxy::PASSWORD_SECRET), "alt-pw");
    // The next run reads the same login back.
    h.t.restartStorage();
    EXPECT_EQ(h.start()->getLoginData()->password, "alt-pw");

    // The password is still in the secret store at this point, so only the empty name can make the
    // login data go missing.
    store()->set("username", "");
    EXPECT_FALSE(h.model->getLoginData().has_value()) << "no name, no login, whatever the password";
}
