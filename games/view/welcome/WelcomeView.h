#pragma once

#include <memory>
#include <string>

#include "games/view/base/CenteredView.h"

namespace platform {
class TextField;
}

namespace games {

// The welcome screen, the drawn symbol "WelcomeView": after a logout the writer starts under the name
// in the field (emptied whenever it takes the focus), or opens the login or the registration dialog.
// Scaled to the stage's width, at most twice, centred. It starts hidden.
class WelcomeView : public CenteredView {
public:
    explicit WelcomeView(const std::string& username = "");

    void setUsername(const std::string& username);
    const std::shared_ptr<platform::TextField>& usernameTxt() const { return usernameTxt_; }
    // Visible at once, faded in after 0.5 s.
    void show() override;
    void hide() override;

private:
    void start();

    std::shared_ptr<platform::TextField> usernameTxt_;
};

}  // namespace games
