/*
 * Builds the spot menu from its symbol and keeps the two arrow buttons in step with the strip
 * between them. A button click goes through clicked() to the strip, while a drag changes the
 * column inside the strip and is reported by its event; both ways end in updateButtons(), which
 * asks the strip what lies to each side. A tap on a card is not handled here: its event is left
 * for a listener on this view.
 */
#include "games/view/spotMenu/SpotMenuView.h"

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "games/consts/AppConsts.h"
#include "games/view/spotMenu/SpotMenuEvent.h"
#include "platform/assets/CodeClasses.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/SimpleButton.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {
constexpr const char* kSymbol = "SpotMenuView";
constexpr const char* kSliderClass = "SpotMenuSlider";
constexpr double kFadeSeconds = 0.5;
constexpr double kShowDelay = 0.5;
constexpr double kButtonFadeSeconds = 0.4;
}  // namespace

SpotMenuView::SpotMenuView() {
    setName("spotMenu");
    log = platform::Logger("games.view.spotMenu::SpotMenuView");
    scaleToScreenSize = true;
    useAppSize = true;
    extraScale = 0.6;
    maxScale = 1.5;
    auto& classes = platform::CodeClasses::current();
    // Defined before fill(), so that the symbol's slideContainer can be created as a
    // SpotMenuSlider. The check keeps a second view from defining the name again.
    if (!classes.find(kSliderClass)) classes.define<SpotMenuSlider>(kSliderClass);
    if (!platform::SymbolBuilder::fill(*this, kSymbol))
        log.error("no symbol {0}: the spot menu stays empty", kSymbol);
    setAlpha(0);
    setVisible(false);

    slider_ = getChild<SpotMenuSlider>("slideContainer");
    if (!slider_) {
        log.error("the symbol {0} has no slideContainer of class {1}: a strip of its own takes its place",
                  kSymbol, kSliderClass);
        // The rest of the class uses slider_ without a null check, so a strip must exist from here
        // on.
        slider_ = std::make_shared<SpotMenuSlider>();
        addChild(slider_);
    }
    // A drag changes the column without passing through clicked(), so the buttons follow the
    // strip's event.
    slider_->addEventListener(SpotMenuEvent::ON_SPOT_SHOW, [this](platform::Event&) { updateButtons(); });
    backBtn_ = getChildByName("backBtn");
    nextBtn_ = getChildByName("nextBtn");
    for (auto [button, forward] : {std::pair{backBtn_, false}, std::pair{nextBtn_, true}}) {
        if (!button) {
            log.error("the symbol {0} has no {1}", kSymbol, forward ? "nextBtn" : "backBtn");
            continue;
        }
        // The init-capture copies the flag, as C++17 does not let a lambda capture a structured
        // binding by its plain name.
        button->addEventListener(platform::MouseEvent::CLICK,
                                 [this, forward = forward](platform::Event&) { clicked(forward); });
    }
    updateButtons();
}

void SpotMenuView::setSpots(const SpotMenuSlider::Spots* spots, bool isHardcore) {
    if (!spots) return;
    slider_->setSpots(*spots, isHardcore);
    // The strip returns to column 0 without sending "onSpotShow", so the buttons are refreshed
    // here.
    updateButtons();
}

void SpotMenuView::clicked(bool forward) {
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::PLAY_GAME_SOUND, {},
                                                           AppConsts::SND_BUTTON_CLICK));
    if (forward)
        slider_->next();
    else
        slider_->back();
    updateButtons();
}

void SpotMenuView::updateButtons() {
    for (auto [button, usable] :
         {std::pair{backBtn_, slider_->hasPrev()}, std::pair{nextBtn_, slider_->hasNext()}}) {
        if (!button) continue;
        // Takes effect at once, while the fade needs 0.4 s: a button on its way out accepts no
        // further clicks.
        button->setMouseEnabled(usable);
        if (auto simple = std::dynamic_pointer_cast<platform::SimpleButton>(button))
            simple->setEnabled(usable);
        platform::Tweener::to(*button, kButtonFadeSeconds)
            .autoAlpha(usable ? 1 : 0)
            .ease(platform::Easing::quadOut);
    }
}

void SpotMenuView::show() {
    // Stops a fade-out still in progress, which could otherwise go on during the delay below.
    platform::Tweener::killTweensOf(*this);
    // Visible from the start of the fade: cards nobody sees yet take no taps.
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(1).delay(kShowDelay).ease(platform::Easing::quadOut);
}

void SpotMenuView::hide() {
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(0).ease(platform::Easing::quadOut);
}

}  // namespace games
