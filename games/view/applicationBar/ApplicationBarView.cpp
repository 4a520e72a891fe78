/*
 * Builds the bar from its drawn symbol, moves the back button into a holder that CenteredView pins
 * to the stage's corner, and fades the bar as a whole. The button's visibility comes from the flag
 * passed for the current screen and from the stored hold; fading the bar touches neither. A click
 * leaves as two events on the bar, the sound request before the back click.
 */
#include "games/view/applicationBar/ApplicationBarView.h"

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "games/consts/AppConsts.h"
#include "games/view/applicationBar/ApplicationBarEvent.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/SimpleButton.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {
constexpr const char* kSymbol = "ApplicationBarView";
constexpr double kFadeSeconds = 0.5;
}  // namespace

ApplicationBarView::ApplicationBarView() {
    setName("applicationBar");
    log = platform::Logger("games.view.applicationBar::ApplicationBarView");
    scaleToScreenSize = true;
    useAppSize = true;
    alignTop = true;
    platform::SymbolBuilder::fill(*this, kSymbol);
    backBtn_ = getChildByName("backBtn");
    if (!backBtn_) {
        log.error("the symbol {0} has no backBtn: the bar shows no back button", kSymbol);
        // The empty button keeps backBtn_ non-null, so the visibility changes below and in the
        // other methods need no check.
        backBtn_ = std::make_shared<platform::SimpleButton>();
    }
    // In a holder that is pinned to the stage's corner, the button keeps its drawn offset from it.
    auto holder = std::make_shared<platform::MovieClip>();
    holder->setName("topLeftMc");
    holder->addChild(backBtn_);
    addChild(holder);
    topLeftMc = holder;
    backBtn_->setVisible(false);
    backBtn_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { backClicked(); });
}

void ApplicationBarView::updateBackBtn(bool hideForScreen) {
    // The hold wins over the screen: with hideForScreen false and noBackBtn_ true the button stays
    // hidden.
    backBtn_->setVisible(!hideForScreen && !noBackBtn_);
}

void ApplicationBarView::disableBackBtn() {
    backBtn_->setVisible(false);
    noBackBtn_ = true;
}

void ApplicationBarView::enableBackBtn() {
    // Shown at once, whatever the current screen wants; that wish counts again at the next
    // updateBackBtn.
    backBtn_->setVisible(true);
    noBackBtn_ = false;
}

void ApplicationBarView::show() {
    CenteredView::show();
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(1).ease(platform::Easing::quadOut);
}

void ApplicationBarView::hide() {
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(0).ease(platform::Easing::quadIn);
}

void ApplicationBarView::backClicked() {
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::PLAY_GAME_SOUND, {},
                                                           AppConsts::SND_BUTTON_CLICK));
    dispatchEvent(ApplicationBarEvent(ApplicationBarEvent::ON_BACK_CLICK));
}

}  // namespace games
