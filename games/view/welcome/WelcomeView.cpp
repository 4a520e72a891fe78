/*
 * Builds the welcome screen from a drawn symbol, wires its buttons by child name and fades the
 * whole view in and out. The buttons decide nothing themselves: they dispatch notifications, and
 * the name typed in the field travels as JSON under "username". The symbol has to be filled in
 * before the field and buttons are looked up in it, and the field has to be found before a name is
 * set.
 */
#include "games/view/welcome/WelcomeView.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "games/consts/AppConsts.h"
#include "games/view/base/FormFields.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {
constexpr const char* kSymbol = "WelcomeView";
constexpr double kShowSeconds = 0.3;
constexpr double kShowDelay = 0.5;
constexpr double kHideSeconds = 0.5;
}  // namespace

WelcomeView::WelcomeView(const std::string& username) {
    setName("welcome");
    log = platform::Logger("games.view.welcome::WelcomeView");
    scaleToScreenSize = true;
    useAppSize = true;
    maxScale = 2;
    if (!platform::SymbolBuilder::fill(*this, kSymbol))
        log.error("no symbol {0}: the welcome screen stays empty", kSymbol);
    setAlpha(0);
    setVisible(false);

    usernameTxt_ = FormFields::input(*this, "usernameTxt", log);
    // The writer who touches the field types a new name.
    usernameTxt_->addEventListener(platform::FocusEvent::FOCUS_IN, [this](platform::Event& e) {
        // Focus events of another target leave the text alone.
        if (e.target() == usernameTxt_.get()) usernameTxt_->setText("");
    });
    const auto wire = [this](const char* name, std::function<void()> action) {
        if (auto button = getChildByName(name))
            button->addEventListener(platform::MouseEvent::CLICK,
                                     [action = std::move(action)](platform::Event&) { action(); });
        else
            log.error("the symbol {0} has no {1}", kSymbol, name);
    };
    wire("startBtn", [this] { start(); });
    // hide() merely starts the fade, so the notification goes out while this screen is still
    // visible. The same holds for the registration button.
    wire("loginBtn", [this] {
        hide();
        dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::OPEN_LOGIN));
    });
    wire("registerBtn", [this] {
        hide();
        dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::OPEN_REGISTER));
    });
    setUsername(username);
}

void WelcomeView::setUsername(const std::string& username) {
    usernameTxt_->setText(username);
}

void WelcomeView::start() {
    const std::string name = usernameTxt_->text();
    // An empty field sends nothing and the screen simply stays. With a name it stays too: hiding
    // is left to whoever handles the notification.
    if (name.empty()) return;
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::ENTER_USERNAME,
                                                           nlohmann::json{{"username", name}}));
}

void WelcomeView::show() {
    // A fade-out still running would pull the alpha back to 0 against the new fade-in, so it is
    // ended first.
    platform::Tweener::killTweensOf(*this);
    CenteredView::show();
    // With the delay of 0.5 s and the fade of 0.3 s, the screen is fully opaque 0.8 s after the
    // call.
    platform::Tweener::to(*this, kShowSeconds).autoAlpha(1).delay(kShowDelay).ease(platform::Easing::quadOut);
}

void WelcomeView::hide() {
    platform::Tweener::to(*this, kHideSeconds).autoAlpha(0).ease(platform::Easing::quadOut);
}

}  // namespace games
