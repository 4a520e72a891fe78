/*
 * Turns clicks on the drawn main menu into notifications and plays its staggered entrance. The
 * constructor needs two anchor containers from the symbol; in them it wires the buttons, records
 * where the backgrounds lie and finds the greeting field. A click runs through the listener set by
 * wireButton(), which asks for the sound and then runs the button's own action: a request() that
 * dispatches an event, or the opening of a page.
 */
#include "games/view/startMenu/StartMenuView.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "coreLib/utils/Nets.h"
#include "games/consts/AppConsts.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/display/MouseEvent.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {
constexpr double kFadeSeconds = 0.5;
constexpr double kFirstDelay = 2;
constexpr double kLaterDelay = 0.7;
constexpr double kBackgroundStep = 0.3;
}  // namespace

// Wraps a notification's name, body and type in an event, so the view needs no access to the
// facade. The template is defined here and not in the header, so only code in this file can
// instantiate it.
template <class Body, class Arg>
void StartMenuView::request(const platform::NotificationName<Body>& note, const std::string& type,
                            Arg&& body) {
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(note, std::forward<Arg>(body), type));
}

StartMenuView::StartMenuView(const std::string& symbol) {
    setName("startMenu");
    log = platform::Logger("games.view.startMenu::StartMenuView");
    scaleToScreenSize = true;
    useAppSize = true;
    useFullHeight = true;
    if (!platform::SymbolBuilder::fill(*this, symbol))
        log.error("no symbol {0}: the main menu stays empty", symbol);
    setAlpha(0);
    setVisible(false);

    auto bottomRight = getChild<platform::DisplayObjectContainer>("bottomRightMc");
    auto topRight = getChild<platform::DisplayObjectContainer>("topRightMc");
    // Returning here leaves usernameTxt_ and the backgrounds null, which setUsername() and show()
    // check for.
    if (!bottomRight || !topRight) {
        log.error("the symbol {0} lacks bottomRightMc or topRightMc: the main menu has no buttons", symbol);
        return;
    }
    // Both career buttons send the same notification; the "hardcore" field of the JSON body tells
    // them apart.
    const auto career = [this](bool hardcore) {
        request(AppConsts::OPEN_CAREER, "", nlohmann::json{{"hardcore", hardcore}});
    };
    wireButton(bottomRight, "careerBtn", [career] { career(false); });
    wireButton(bottomRight, "hardcoreBtn", [career] { career(true); });
    wireButton(bottomRight, "blackbookBtn", [this] { request(AppConsts::OPEN_BLACKBOOK); });
    wireButton(bottomRight, "hallOfFameBtn",
               [this] { request(AppConsts::OPEN_HALL_OF_FAME, AppConsts::GALLERY_LATEST); });
    wireButton(bottomRight, "shareBtn",
               [this] { request(AppConsts::SHARE, AppConsts::isIOS() ? "" : "true"); });
    wireButton(bottomRight, "btnFB", [] { corelib::Nets::getURL(AppConsts::FACEBOOK_PAGE_URL()); });
    wireButton(bottomRight, "btnWebsite", [] { corelib::Nets::getURL(AppConsts::IMAGE_SERVER_BASE_PATH()); });
    wireButton(topRight, "closeBtn", [this] { request(AppConsts::LOGOUT); });
    wireButton(topRight, "logoutBtn", [this] { request(AppConsts::LOGOUT); });

    for (int i = 0; i < BACKGROUNDS; ++i) {
        backgrounds_[i] = bottomRight->getChildByName("bgItem_" + std::to_string(i));
        // The drawn x is kept because show() tweens each background to it.
        if (backgrounds_[i])
            backgroundX_[i] = backgrounds_[i]->x();
        else
            log.error("the symbol {0} has no bgItem_{1}", symbol, i);
    }
    usernameTxt_ = topRight->getChild<platform::TextField>("usernameTxt");
    if (!usernameTxt_) log.error("the symbol {0} has no usernameTxt: the greeting is not shown", symbol);
}

void StartMenuView::wireButton(const std::shared_ptr<platform::DisplayObjectContainer>& holder,
                               const char* name, std::function<void()> action) {
    // A name the symbol lacks costs only that button: the error is logged and the others are still
    // wired.
    auto button = holder->getChildByName(name);
    if (!button) {
        log.error("the main menu has no {0}", name);
        return;
    }
    button->addEventListener(platform::MouseEvent::CLICK,
                             [this, action = std::move(action)](platform::Event&) {
                                 request(AppConsts::PLAY_GAME_SOUND, AppConsts::SND_BUTTON_CLICK);
                                 action();
                             });
}

void StartMenuView::setUsername(const std::string& username, const std::string& storedUsername,
                                bool registered) {
    if (!usernameTxt_) return;
    // With username "abc", nothing stored and no registration, the text is "Hey! abc (Guest)  |
    // logout". A stored "xyz" takes the place of "abc", whether or not the writer is registered.
    const std::string& name = storedUsername.empty() ? username : storedUsername;
    // Plain text in the drawn format: a name is shown as typed, whatever it holds.
    usernameTxt_->setText(registered ? "Hey! " + name + " | logout"
                                     : "Hey! " + name + " (Guest) " + " | logout");
}

void StartMenuView::show() {
    // A fade-out still running must not hide the screen once it is shown again.
    platform::Tweener::killTweensOf(*this);
    CenteredView::show();
    // At the first showing the screen starts to fade in at 2 s and the backgrounds at 2.3, 2.6,
    // 2.9 and 3.2 s, so the last is done at 3.7 s. Later showings start at 0.7 s, with the
    // backgrounds from 1.0 to 1.9 s. The flag belongs to this view object.
    const double delay = isFirstShow_ ? kFirstDelay : kLaterDelay;
    isFirstShow_ = false;
    for (int i = 0; i < BACKGROUNDS; ++i) {
        const auto& bg = backgrounds_[i];
        if (!bg) continue;
        // The menu can be shown again while its entrance is still running. Killing the old tween
        // and resetting the alpha lets each background start over instead of being driven by two
        // tweens.
        platform::Tweener::killTweensOf(*bg);
        bg->setAlpha(0);
        platform::Tweener::to(*bg, kFadeSeconds)
            .alpha(1)
            .x(backgroundX_[i])
            .delay(delay + kBackgroundStep * (i + 1))
            .ease(platform::Easing::quadOut);
    }
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(1).delay(delay).ease(platform::Easing::quadOut);
}

void StartMenuView::hide() {
    // The backgrounds' own tweens are left running: as descendants they fade with the screen, and
    // the next show() resets them.
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(0).ease(platform::Easing::quadOut);
}

}  // namespace games
