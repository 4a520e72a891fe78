#pragma once

#include <memory>

#include "coreLib/baseClasses/View.h"

namespace platform {
class TextField;
}

namespace games {

// The login tab of the login dialog (the drawn child "loginForm", of this class): a writer name and
// a password (masked); the login button asks for "LOGIN" once both are filled in. The dialog hides it at
// first.
class LoginFormView : public corelib::View {
public:
    LoginFormView();
    // The second step of the drawn child's creation, once its children are in it.
    void initialize();

    const std::shared_ptr<platform::TextField>& usernameTxt() const { return usernameTxt_; }
    const std::shared_ptr<platform::TextField>& passwordTxt() const { return passwordTxt_; }
    void show() override;
    void hide() override;
    // The focus to the name field, or to the password when the name is filled in.
    void focus();
    void forgetPassword();

private:
    void login();

    std::shared_ptr<platform::TextField> usernameTxt_;
    std::shared_ptr<platform::TextField> passwordTxt_;
    std::shared_ptr<platform::DisplayObject> statusMc_;
};

}  // namespace games
