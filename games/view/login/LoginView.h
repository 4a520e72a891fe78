#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "games/view/base/CenteredView.h"

namespace platform {
class MovieClip;
}

namespace games {

class LoginFormView;
class RegisterFormView;

// The login and registration dialog, the drawn symbol "LoginView": two tabs over the login form and
// the registration form, and a close button, which hides the dialog and dispatches "closeLogin".
// Tab clips show frame 1 when selected, frame 2 when not. Scaled to the stage's width, centred. It
// starts hidden, with the login tab marked and both forms hidden. A tab that opens gives its form's
// first empty field the keyboard's focus.
class LoginView : public CenteredView {
public:
    LoginView();

    void showLogin();
    void showRegister();
    void showRegisterError(const std::string& type, const nlohmann::json* fields);
    void show() override;
    // Fades out; its fields give the keyboard's focus back.
    void hide() override;
    // After a logout no form keeps a password for the next writer.
    void forgetPasswords();

    const std::shared_ptr<LoginFormView>& loginForm() const { return loginForm_; }
    const std::shared_ptr<RegisterFormView>& registerForm() const { return registerForm_; }
    const std::shared_ptr<platform::MovieClip>& loginTab() const { return loginTab_; }
    const std::shared_ptr<platform::MovieClip>& registerTab() const { return registerTab_; }

private:
    void openTab(bool login);

    std::shared_ptr<LoginFormView> loginForm_;
    std::shared_ptr<RegisterFormView> registerForm_;
    std::shared_ptr<platform::MovieClip> loginTab_;
    std::shared_ptr<platform::MovieClip> registerTab_;
    std::shared_ptr<platform::DisplayObject> statusTxt_;
};

}  // namespace games
