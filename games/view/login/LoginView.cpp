/*
 * Fills the dialog from its symbol and switches between the login and registration forms. Both
 * ways of opening go through show() and then openTab(), which the tab clicks also call, so the
 * forms, the tab frames and the focus change in one place. Opacity works on two levels: the dialog
 * fades as a whole, and each form fades inside it. The tabs, status text and close button may be
 * missing from the drawing and are guarded, whereas the two forms are always set.
 */
#include "games/view/login/LoginView.h"

#include "games/view/base/FormFields.h"
#include "games/view/login/LoginEvent.h"
#include "games/view/login/LoginFormView.h"
#include "games/view/login/RegisterFormView.h"
#include "platform/assets/CodeClasses.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/display/MouseEvent.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {
constexpr const char* kSymbol = "LoginView";
constexpr double kFadeSeconds = 0.5;
constexpr int kSelected = 1;
constexpr int kNotSelected = 2;

// Returns the drawn form or a newly made one, never null, so the other methods use both forms
// without a test. The replacement needs initialize() called by hand, a step that a drawn child
// gets during its creation.
template <class Form>
std::shared_ptr<Form> form(LoginView& dialog, const char* name, const char* className,
                           const platform::Logger& log) {
    if (auto drawn = dialog.getChild<Form>(name)) return drawn;
    log.error("the symbol {0} has no {1} of class {2}: an empty form takes its place", kSymbol, name,
              className);
    auto made = std::make_shared<Form>();
    made->initialize();
    dialog.addChild(made);
    return made;
}
}  // namespace

LoginView::LoginView() {
    setName("login");
    log = platform::Logger("games.view.login::LoginView");
    scaleToScreenSize = true;
    useAppSize = true;
    auto& classes = platform::CodeClasses::current();
    // The classes have to be known before fill() makes the drawn children, or the forms would not
    // come out as these types. The find() test keeps a definition that is already there, for
    // instance from an earlier dialog.
    if (!classes.find("LoginFormView")) classes.define<LoginFormView>("LoginFormView");
    if (!classes.find("RegisterFormView")) classes.define<RegisterFormView>("RegisterFormView");
    if (!platform::SymbolBuilder::fill(*this, kSymbol))
        log.error("no symbol {0}: the dialog stays empty", kSymbol);
    setAlpha(0);
    setVisible(false);

    loginForm_ = form<LoginFormView>(*this, "loginForm", "LoginFormView", log);
    registerForm_ = form<RegisterFormView>(*this, "registerForm", "RegisterFormView", log);
    // Here rather than in the forms: the drawing gives a drawn child its state after making it.
    for (const std::shared_ptr<corelib::View>& f :
         {std::shared_ptr<corelib::View>(loginForm_), std::shared_ptr<corelib::View>(registerForm_)}) {
        f->setAlpha(0);
        f->setVisible(false);
    }
    statusTxt_ = getChildByName("statusTxt");
    if (statusTxt_) statusTxt_->setVisible(false);
    if (auto bar = getChild<platform::DisplayObjectContainer>("tabBar")) {
        loginTab_ = bar->getChild<platform::MovieClip>("loginTab");
        registerTab_ = bar->getChild<platform::MovieClip>("registerTab");
    }
    if (!loginTab_ || !registerTab_) log.error("the symbol {0} lacks a tab of its tabBar", kSymbol);
    if (loginTab_) {
        loginTab_->gotoAndStop(kSelected);
        loginTab_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { openTab(true); });
    }
    if (registerTab_) {
        registerTab_->gotoAndStop(kNotSelected);
        registerTab_->addEventListener(platform::MouseEvent::CLICK,
                                       [this](platform::Event&) { openTab(false); });
    }
    if (auto close = getChildByName("closeBtn"))
        close->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) {
            // The dispatch is here and not in hide(), so only a click on the button counts as
            // closing by the writer.
            hide();
            dispatchEvent(LoginEvent(LoginEvent::CLOSE_LOGIN));
        });
    else
        log.error("the symbol {0} has no closeBtn", kSymbol);
}

void LoginView::showLogin() {
    // Also works while the dialog is open: the fade has nothing left to do and the call amounts to
    // a change of tab.
    show();
    openTab(true);
}

void LoginView::showRegister() {
    show();
    openTab(false);
}

// The two forms cross-fade, and the focus is moved last, once the chosen form has been shown.
// Choosing the tab that is already open runs its form's show() again, which empties the error text
// of the registration form. For login false, loginTab goes to frame 2 and registerTab to frame 1.
void LoginView::openTab(bool login) {
    if (login) {
        loginForm_->show();
        registerForm_->hide();
        loginForm_->focus();
    } else {
        registerForm_->show();
        loginForm_->hide();
        registerForm_->focus();
    }
    if (loginTab_) loginTab_->gotoAndStop(login ? kSelected : kNotSelected);
    if (registerTab_) registerTab_->gotoAndStop(login ? kNotSelected : kSelected);
}

// Neither opens the dialog nor changes the tab; the message waits in the form if that is not on
// view.
void LoginView::showRegisterError(const std::string& type, const nlohmann::json* fields) {
    registerForm_->showError(type, fields);
}

void LoginView::show() {
    if (statusTxt_) statusTxt_->setVisible(false);
    CenteredView::show();
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(1).ease(platform::Easing::quadOut);
}

void LoginView::hide() {
    // Released at the start of the fade, so keys pressed during that half second do not end up in
    // a field.
    FormFields::releaseFocus(*this);
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(0).ease(platform::Easing::quadOut);
}

// Clears both forms whichever tab is open; names and the email address stay filled in.
void LoginView::forgetPasswords() {
    loginForm_->forgetPassword();
    registerForm_->forgetPasswords();
}

}  // namespace games
