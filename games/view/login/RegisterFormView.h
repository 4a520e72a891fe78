#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "coreLib/baseClasses/View.h"

namespace platform {
class TextField;
}

namespace games {

// The registration tab of the login dialog (the drawn child "registerForm", of this class): e-mail,
// writer name, password and its repetition (both masked). The register button checks that e-mail,
// name and password are filled in, then locks the form half transparent and asks for "REGISTER";
// only an error answer unlocks it. The error line shows the check's text or the server's messages.
// The dialog hides it at first.
class RegisterFormView : public corelib::View {
public:
    RegisterFormView();
    // The second step of the drawn child's creation, once its children are in it.
    void initialize();

    // Unlocks the form and shows the connection text for "ERROR_NO_CONNECTION", else one line
    // "field: message" per message of the server's error object (an object of lists), if any.
    void showError(const std::string& type, const nlohmann::json* fields);
    bool locked() const { return locked_; }

    const std::shared_ptr<platform::TextField>& emailTxt() const { return emailTxt_; }
    const std::shared_ptr<platform::TextField>& usernameTxt() const { return usernameTxt_; }
    const std::shared_ptr<platform::TextField>& passwordTxt() const { return passwordTxt_; }
    const std::shared_ptr<platform::TextField>& passwordRepeatTxt() const { return passwordRepeatTxt_; }
    const std::shared_ptr<platform::TextField>& errorTxt() const { return errorTxt_; }
    // A locked form comes back half transparent, as it still takes no input.
    void show() override;
    void hide() override;
    // The focus to the first empty field; a locked form takes none.
    void focus();
    void forgetPasswords();

private:
    void submit();
    // The first check that fails, or "" when all pass.
    std::string checkFailure() const;
    void lock(bool locked);

    std::shared_ptr<platform::TextField> emailTxt_;
    std::shared_ptr<platform::TextField> usernameTxt_;
    std::shared_ptr<platform::TextField> passwordTxt_;
    std::shared_ptr<platform::TextField> passwordRepeatTxt_;
    std::shared_ptr<platform::TextField> errorTxt_;
    bool locked_ = false;
};

}  // namespace games
