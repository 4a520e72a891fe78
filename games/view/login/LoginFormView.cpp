/*
 * Collects a writer name and a password and sends them as a JSON object with the LOGIN request,
 * leaving the answer to others. initialize() has to come first, since login(), focus() and
 * forgetPassword() use the fields it finds without testing them. Showing and hiding are fades on
 * the form itself, so two forms can cross-fade.
 */
#include "games/view/login/LoginFormView.h"

#include <nlohmann/json.hpp>

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "games/consts/AppConsts.h"
#include "games/view/base/FormFields.h"
#include "platform/display/MouseEvent.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {
constexpr double kFadeSeconds = 0.5;
}  // namespace

LoginFormView::LoginFormView() {
    log = platform::Logger("games.view.login::LoginFormView");
}

void LoginFormView::initialize() {
    usernameTxt_ = FormFields::input(*this, "usernameTxt", log);
    passwordTxt_ = FormFields::input(*this, "passwordTxt", log);
    passwordTxt_->setDisplayAsPassword(true);
    statusMc_ = getChildByName("statusMc");
    // The form works without a statusMc, so each use of it is guarded.
    if (statusMc_) statusMc_->setVisible(false);
    if (auto button = getChildByName("loginBtn"))
        button->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { login(); });
    else
        log.error("the form has no loginBtn");
}

void LoginFormView::login() {
    const std::string username = usernameTxt_->text(), password = passwordTxt_->text();
    // If either field is empty the click does nothing, and no message appears.
    if (username.empty() || password.empty()) return;
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(
        AppConsts::LOGIN, nlohmann::json{{"username", username}, {"password", password}}));
}

void LoginFormView::show() {
    if (statusMc_) statusMc_->setVisible(false);
    setMouseChildren(true);
    View::show();
    // The opacity is not reset first, so the fade starts from whatever the form has at that
    // moment.
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(1).ease(platform::Easing::quadOut);
}

void LoginFormView::focus() {
    FormFields::focusFirstEmpty({usernameTxt_.get(), passwordTxt_.get()});
}

void LoginFormView::forgetPassword() {
    passwordTxt_->setText("");
}

void LoginFormView::hide() {
    // autoAlpha ties visibility to opacity: at 0 the form turns invisible and cannot take clicks
    // meant for the form that replaces it.
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(0).ease(platform::Easing::quadOut);
}

}  // namespace games
