/*
 * Translates account notifications into calls on the login dialog and into message boxes. Opening
 * requests pick a tab, successes hide the dialog, a refused login gets a box while the dialog
 * stays as it is, and a refused registration goes to the form itself. In the answers handled here,
 * the notification's type carries the text or code, such as the writer's name or the error. The
 * one event taken from the view is its close button, which leads to closed().
 */
#include "games/view/login/LoginMediator.h"

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/server/ServerProxy.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/view/login/LoginEvent.h"
#include "platform/mvc/Facade.h"
#include "platform/text/HtmlParser.h"

namespace games {

namespace {
// Hide delays in milliseconds, handed to box(). The longest belongs to a refused login, the one
// box here with an OK button.
constexpr int kSuccessDelayMs = 2000;
constexpr int kErrorDelayMs = 10000;
constexpr int kNoticeDelayMs = 3000;
}  // namespace

LoginMediator::LoginMediator(std::shared_ptr<LoginView> view)
    : BaseMediator(AppConsts::LOGIN_MEDIATOR, view), view_(std::move(view)) {
    log = platform::Logger("games.view.login::LoginMediator");
    // The event comes from the close button alone; a hide() called from this class does not raise
    // it, so a successful login never runs closed().
    closeListener_ = view_->listen(LoginEvent::CLOSE_LOGIN, [this](platform::Event&) { closed(); });
}

std::vector<std::string> LoginMediator::listNotificationInterests() const {
    auto names = BaseMediator::listNotificationInterests();
    names.insert(names.end(),
                 {AppConsts::SHOW_LOGIN_DIALOG, AppConsts::LOGIN_SUCCESS, AppConsts::LOGIN_ERROR,
                  AppConsts::LOGOUT_ERROR, AppConsts::REGISTER_SUCCESS, AppConsts::REGISTER_ERROR,
                  AppConsts::OPEN_LOGIN, AppConsts::OPEN_REGISTER, AppConsts::LOGOUT});
    return names;
}

std::string LoginMediator::loginErrorText(const std::string& type) {
    // An unlisted code falls back to the general text. The search for "You" is case-sensitive and
    // matches anywhere: "You are <new>" gives the general text, a space and the escaped sentence,
    // while "you are new" gives the general text alone.
    std::string text = type == AppConsts::ERROR_NO_CONNECTION ? T::LOGIN_CONNECTION_ERROR_MESSAGE
                       : type == AppConsts::ERROR_AUTH        ? T::LOGIN_AUTH_ERROR_MESSAGE
                                                              : T::LOGIN_ERROR_MESSAGE;
    // The server's words go into a fragment: escaped, so they show as written.
    if (type.find("You") != std::string::npos) text += " " + platform::HtmlParser::escape(type);
    return text;
}

void LoginMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    const std::string& name = note.name();
    if (name == AppConsts::OPEN_LOGIN || name == AppConsts::SHOW_LOGIN_DIALOG) {
        view_->showLogin();
    } else if (name == AppConsts::OPEN_REGISTER) {
        view_->showRegister();
    } else if (name == AppConsts::LOGIN_SUCCESS) {
        box(T::fill(T::LOGIN_SUCCESS_MESSAGE, {{"%USERNAME%", note.type()}}), false, false, kSuccessDelayMs);
        view_->hide();
    } else if (name == AppConsts::LOGIN_ERROR) {
        // Sent before the new box, because in the reverse order the hide request would reach the
        // message just shown.
        sendNotification(AppConsts::HIDE_INFO_MESSEAGE);
        box(loginErrorText(note.type()), true, true, kErrorDelayMs);
    } else if (name == AppConsts::LOGOUT_ERROR) {
        sendNotification(AppConsts::HIDE_INFO_MESSEAGE);
        // The connection text is used for a failed logout whatever the notification's type says.
        box(T::LOGIN_CONNECTION_ERROR_MESSAGE, true, false, kNoticeDelayMs);
    } else if (name == AppConsts::REGISTER_SUCCESS) {
        view_->hide();
        box(T::REGISTER_SUCCESS_MESSAGE, true, false, kNoticeDelayMs);
        sendNotification(AppConsts::OPEN_MAIN_MENU);
    } else if (name == AppConsts::REGISTER_ERROR) {
        // The body may be null when it holds no field messages; the form accepts that and still
        // unlocks.
        view_->showRegisterError(note.type(), note.bodyAs(AppConsts::REGISTER_ERROR, log));
    } else if (name == AppConsts::LOGOUT) {
        view_->forgetPasswords();
    }
}

void LoginMediator::box(const std::string& text, bool multiline, bool showOk, int hideDelayMs) {
    sendNotification(AppConsts::SHOW_INFO_MESSEAGE,
                     std::make_shared<InfoMessageVO>(text, multiline, true, showOk, false, hideDelayMs));
}

void LoginMediator::closed() {
    auto server = facade() ? facade()->retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY) : nullptr;
    if (!server) {
        log.error("no server model: the dialog closes without a way on");
        return;
    }
    // A writer who is already signed in stays where they are, since closing the dialog needs no
    // further step for them.
    if (!server->isLoggedIn()) sendNotification(AppConsts::OPEN_WELCOME);
}

}  // namespace games
