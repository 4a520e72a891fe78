/*
 * Checks and sends a registration, then holds the form locked until an answer comes. submit()
 * locks and dispatches REGISTER, and showError() unlocks and prints the server's messages. The
 * flag locked_ is shared state: show() reads it to choose the opacity and focus() to decide
 * whether to act, so a form reopened during a request still looks and behaves locked. initialize()
 * has to run first, since the other methods use the fields untested.
 */
#include "games/view/login/RegisterFormView.h"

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
constexpr double kLockSeconds = 0.3;
constexpr double kLockedAlpha = 0.5;
}  // namespace

RegisterFormView::RegisterFormView() {
    log = platform::Logger("games.view.login::RegisterFormView");
}

void RegisterFormView::initialize() {
    emailTxt_ = FormFields::input(*this, "emailTxt", log);
    usernameTxt_ = FormFields::input(*this, "usernameTxt", log);
    passwordTxt_ = FormFields::input(*this, "passwordTxt", log);
    passwordRepeatTxt_ = FormFields::input(*this, "passwordRepeatTxt", log);
    passwordTxt_->setDisplayAsPassword(true);
    passwordRepeatTxt_->setDisplayAsPassword(true);
    errorTxt_ = getChild<platform::TextField>("errorTxt");
    if (!errorTxt_) {
        log.error("the form has no errorTxt: its messages are not shown");
        // This replacement is never added to the form, so nothing is displayed, but later setText
        // calls need no null test.
        errorTxt_ = std::make_shared<platform::TextField>();
    }
    errorTxt_->setText("");
    if (auto button = getChildByName("registerBtn"))
        button->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { submit(); });
    else
        log.error("the form has no registerBtn");
}

// Returns the first failure only, in the order email, name, password; an empty string means the
// form may be sent. With the email and password both empty, just the email message appears.
std::string RegisterFormView::checkFailure() const {
    if (emailTxt_->text().empty()) return "Please enter an email address.";
    if (usernameTxt_->text().empty()) return "Please enter a writer name.";
    if (passwordTxt_->text().empty()) return "Please insert a password.";
    return "";
}

void RegisterFormView::submit() {
    // Removes the message of an earlier attempt, which would otherwise stay up while the new
    // request runs.
    errorTxt_->setText("");
    if (const std::string failure = checkFailure(); !failure.empty()) {
        errorTxt_->setText(failure);
        return;
    }
    // The repetition goes to the server unchecked: the server compares the two.
    lock(true);
    // The lock comes before the dispatch: if an answer arrived within this call, locking
    // afterwards would undo the unlock made by showError().
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(
        AppConsts::REGISTER, nlohmann::json{{"username", usernameTxt_->text()},
                                            {"password", passwordTxt_->text()},
                                            {"passwordConfirmation", passwordRepeatTxt_->text()},
                                            {"email", emailTxt_->text()}}));
}

void RegisterFormView::lock(bool locked) {
    locked_ = locked;
    // With the children deaf to the mouse, the button cannot send a second request. The tween
    // below uses alpha and not autoAlpha, so locking leaves visibility alone.
    setMouseChildren(!locked);
    platform::Tweener::to(*this, kLockSeconds)
        .alpha(locked ? kLockedAlpha : 1)
        .ease(platform::Easing::quadOut);
}

void RegisterFormView::showError(const std::string& type, const nlohmann::json* fields) {
    // Done before any of the returns below, so every kind of error leaves the form usable again.
    lock(false);
    errorTxt_->setText("");
    if (type == AppConsts::ERROR_NO_CONNECTION) {
        errorTxt_->setText("Connection error. You need internet access to register.");
        return;
    }
    if (!fields || !fields->is_object()) {
        if (fields) log.warn("showError() the error is not an object of field messages");
        // The form is unlocked with a blank error text in this case.
        return;
    }
    std::string lines;
    // Keys come in alphabetical order, the default for this JSON type, with one line per message.
    // {"username": "bad", "email": ["taken", "too long"]} gives "email: taken", "email: too long"
    // and "username: bad". An empty list adds no line, and a message that is not a string is
    // written as JSON, so 42 shows as 42.
    for (auto it = fields->begin(); it != fields->end(); ++it) {
        // A single message may come as a text rather than a list of one.
        const nlohmann::json list = it->is_array() ? *it : nlohmann::json::array({*it});
        for (const auto& message : list)
            lines +=
                it.key() + ": " + (message.is_string() ? message.get<std::string>() : message.dump()) + "\n";
    }
    // Plain text: the server's words show as written.
    errorTxt_->setText(lines);
}

void RegisterFormView::show() {
    View::show();
    errorTxt_->setText("");
    // A form locked by a pending request fades to 0.5 rather than 1, the same dimming that lock()
    // applies.
    platform::Tweener::to(*this, kFadeSeconds)
        .autoAlpha(locked_ ? kLockedAlpha : 1)
        .ease(platform::Easing::quadOut);
}

void RegisterFormView::focus() {
    // Giving a locked form the focus would let the keyboard change fields whose values have
    // already been sent.
    if (locked_) return;
    FormFields::focusFirstEmpty(
        {emailTxt_.get(), usernameTxt_.get(), passwordTxt_.get(), passwordRepeatTxt_.get()});
}

void RegisterFormView::forgetPasswords() {
    passwordTxt_->setText("");
    passwordRepeatTxt_->setText("");
}

void RegisterFormView::hide() {
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(0).ease(platform::Easing::quadOut);
}

}  // namespace games
