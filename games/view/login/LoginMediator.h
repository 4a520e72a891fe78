#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "games/view/login/LoginView.h"
#include "platform/core/EventDispatcher.h"

namespace games {

// Registered as "LOGIN_MEDIATOR": opens the login dialog on its tabs, turns the account answers into
// message boxes and the registration form's error lines (also while the dialog is hidden, so the
// automatic login's errors show too), and sends a writer who closes the dialog without being signed
// in back to the welcome screen. A logout ("LOGOUT") leaves no password in the forms.
class LoginMediator : public corelib::BaseMediator {
public:
    explicit LoginMediator(std::shared_ptr<LoginView> view);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

    // The text of the box for a refused login: the fixed text for the result code, followed by the
    // server's own explanation when it addresses the writer ("You ...").
    static std::string loginErrorText(const std::string& type);

private:
    void box(const std::string& text, bool multiline, bool showOk, int hideDelayMs);
    void closed();

    std::shared_ptr<LoginView> view_;
    // The dialog stays in the display tree after its mediator, so its close must not reach a gone one.
    platform::Subscription closeListener_;
};

}  // namespace games
