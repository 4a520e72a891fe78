/*
 * Shows one bombing of a page and turns button clicks into notifications. setBombingPage() hands
 * the page's current bombing to setBombing(), the step the arrows use too; it updates the controls
 * and the text, then starts a new picture. The old picture stays up until pictureLoaded() hears
 * that the new one is complete and clears what lies below it. bombing_ and the page's current
 * bombing are moved together, since the text reads the first and the requests send the second.
 * initialize() must run before the rest, which relies on the buttons and the layer it sets.
 */
#include "games/view/blackbook/showbombing/ShowBombingView.h"

#include <algorithm>
#include <string>

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/vo/BombingPageVO.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/view/base/DrawnPart.h"
#include "games/view/blackbook/showbombing/BombingImage.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/SimpleButton.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {
constexpr double kFadeSeconds = 0.5;
constexpr double kDimmed = 0.5;
}  // namespace

ShowBombingView::ShowBombingView() {
    log = platform::Logger("games.view.blackbook.showbombing::ShowBombingView");
    setName("showBombing");
    scaleToScreenSize = true;
    useAppSize = true;
}

void ShowBombingView::initialize() {
    setVisible(false);
    setAlpha(0);
    pictureLayer_ = std::make_shared<platform::Sprite>();
    pictureLayer_->setName("pictureLayer");
    if (!platform::SymbolBuilder::fill(*this, SYMBOL))
        log.error("no art for the bombing detail (\"{0}\"): it shows only the pictures", SYMBOL);
    // Above the backdrop, below the controls.
    addChildAt(pictureLayer_, std::min(1, numChildren()));

    const auto title = getChild<platform::MovieClip>("titleMc");
    if (title) {
        topLeftMc = title;
        userTxt_ = title->getChild<platform::TextField>("userTxt");
    }
    bottom_ = DrawnPart::of<platform::MovieClip>(*this, "bottomMc", log);
    const auto drawnButton = [this](const char* name) {
        return DrawnPart::of<platform::SimpleButton>(*bottom_, name, log);
    };
    prevBtn_ = drawnButton("prevBtn");
    nextBtn_ = drawnButton("nextBtn");
    playBtn_ = drawnButton("playBtn");
    rateBtn_ = drawnButton("rateBtn");
    shareBtn_ = drawnButton("shareBtn");
    fbBtn_ = drawnButton("fbBtn");
    if (!userTxt_) {
        log.error("the art of \"{0}\" lacks titleMc / userTxt", SYMBOL);
        // A field outside the display list lets setUserLine() write its text without a null test.
        userTxt_ = std::make_shared<platform::TextField>();
    }

    listen(prevBtn_, &ShowBombingView::prevClicked);
    listen(nextBtn_, &ShowBombingView::nextClicked);
    listen(playBtn_, &ShowBombingView::playClicked);
    listen(rateBtn_, &ShowBombingView::rateClicked);
    listen(shareBtn_, &ShowBombingView::shareClicked);
    listen(fbBtn_, &ShowBombingView::socialShareClicked);

    if (AppConsts::isIOS()) {
        shareBtn_->setVisible(false);
        for (const auto& moved : {playBtn_, rateBtn_, fbBtn_})
            moved->setX(moved->x() + IOS_BUTTON_SHIFT);
    }
}

std::shared_ptr<platform::SimpleButton> ShowBombingView::button(const char* name) const {
    const std::string n = name;
    if (n == "prevBtn") return prevBtn_;
    if (n == "nextBtn") return nextBtn_;
    if (n == "playBtn") return playBtn_;
    if (n == "rateBtn") return rateBtn_;
    if (n == "shareBtn") return shareBtn_;
    if (n == "fbBtn") return fbBtn_;
    return nullptr;
}

void ShowBombingView::listen(const std::shared_ptr<platform::SimpleButton>& button,
                             void (ShowBombingView::*handler)()) {
    // The buttons are the screen's own, so their listeners never outlive it.
    button->addEventListener(platform::MouseEvent::CLICK,
                             [this, handler](platform::Event&) { (this->*handler)(); });
}

void ShowBombingView::clickSound() {
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::PLAY_GAME_SOUND, {},
                                                           AppConsts::SND_BUTTON_CLICK));
}

void ShowBombingView::request(const platform::NotificationName<std::shared_ptr<BombingVO>>& name,
                              const char* type) {
    const auto current = bombingPage_ ? bombingPage_->getCurrentBombing() : nullptr;
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(name, current, type));
}

void ShowBombingView::setBombingPage(std::shared_ptr<BombingPageVO> page) {
    bombingPage_ = std::move(page);
    if (!bombingPage_) return;
    // Needed besides the call in setBombing(), which returns early when the page has no current
    // bombing.
    setRateEnabled(!bombingPage_->isBlackbook);
    setBombing(bombingPage_->getCurrentBombing());
}

void ShowBombingView::setRateEnabled(bool enabled) {
    rateBtn_->setEnabled(enabled);
    rateBtn_->setAlpha(enabled ? 1 : kDimmed);
}

void ShowBombingView::setBombing(std::shared_ptr<BombingVO> bombing) {
    if (!bombing || !bombingPage_) return;
    bombing_ = std::move(bombing);
    setRateEnabled(!bombingPage_->isBlackbook && !bombing_->hasRating);
    // request() sends the page's current bombing, so without this step replay, rate and share
    // would act on the one shown before.
    bombingPage_->setCurrentBombing(bombing_);
    // Sent before the load starts, as pictureLoaded() takes the message down again.
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(
        AppConsts::SHOW_INFO_MESSEAGE, std::make_shared<InfoMessageVO>(T::LOAD_BOMBING_IMAGE, false, true)));
    prevBtn_->setVisible(bombingPage_->hasPrev());
    nextBtn_->setVisible(bombingPage_->hasNext());
    setUserLine(bombing_->rateScore);
    loadPicture();
}

// A score of 42 for "ann" reads "42     ann". bombing_ must be set, because the name comes from
// there.
void ShowBombingView::setUserLine(std::int32_t rateScore) {
    userTxt_->setText(std::to_string(rateScore) + "     " + bombing_->username);
}

// Takes the score alone from the answer; the name stays that of bombing_. Before the first bombing
// there is no name to show, so nothing is written.
void ShowBombingView::updateRating(const BombingVO& answer) {
    if (bombing_) setUserLine(answer.rateScore);
}

void ShowBombingView::loadPicture() {
    auto image = std::make_shared<BombingImage>();
    // Added on top, so the order in the layer is the order of loading, which pictureLoaded()
    // relies on.
    pictureLayer_->addChild(image);
    // The layer is the screen's own, and so are the pictures and their listeners.
    image->addEventListener(platform::Event::COMPLETE,
                            [this, raw = image.get()](platform::Event&) { pictureLoaded(raw); });
    // Started once the listener is in place, so that a picture complete at once is not missed. The
    // listener holds a raw pointer, used just for comparison: a shared one would make the image
    // keep itself alive.
    image->loadBombing(*bombing_);
}

// Stepping quickly can stack pictures: with A shown, B loading and C complete, A and B go and C
// ends at index 0. Had B come first, A alone would go and C would load on above B. The child count
// ends the loop if the image is not in the layer.
void ShowBombingView::pictureLoaded(const BombingImage* image) {
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::HIDE_INFO_MESSEAGE));
    // Everything below the one that came, shown or still loading, goes.
    while (pictureLayer_->numChildren() > 0 && pictureLayer_->getChildAt(0).get() != image) {
        const auto old = std::dynamic_pointer_cast<BombingImage>(pictureLayer_->getChildAt(0));
        if (old) old->unload();
        pictureLayer_->removeChildAt(0);
    }
}

void ShowBombingView::prevClicked() {
    clickSound();
    if (bombingPage_) setBombing(bombingPage_->getPrevBombing());
}

void ShowBombingView::nextClicked() {
    clickSound();
    if (bombingPage_) setBombing(bombingPage_->getNextBombing());
}

void ShowBombingView::playClicked() {
    clickSound();
    request(AppConsts::SHOW_BOMBING);
}

void ShowBombingView::rateClicked() {
    // Tested before the sound, so a disabled button stays silent.
    if (!rateBtn_->enabled()) return;
    clickSound();
    if (!AppConsts::isLoggedIn) {
        dispatchEvent(corelib::ViewToMediatorNotificationEvent(
            AppConsts::SHOW_INFO_MESSEAGE,
            std::make_shared<InfoMessageVO>(T::BOBMING_RATE_ONLY_REGISTERED_USER, false, true, true)));
        return;
    }
    // Reached by logged-in players only; the others get the message and the button keeps its look.
    rateBtn_->setAlpha(kDimmed);
    request(AppConsts::RATE_BOMBING);
}

void ShowBombingView::shareClicked() {
    share("true");
}
void ShowBombingView::socialShareClicked() {
    share("");
}

// Both share buttons end here and differ only in the type sent. A bombing that is not from the
// server, or none at all, gets a message in place of the request.
void ShowBombingView::share(const char* type) {
    clickSound();
    if (!bombing_ || !bombing_->fromServer) {
        dispatchEvent(corelib::ViewToMediatorNotificationEvent(
            AppConsts::SHOW_INFO_MESSEAGE,
            std::make_shared<InfoMessageVO>(T::BOBMING_SHARE_ONLY_ONLINE, true, true, true)));
        return;
    }
    request(AppConsts::SHARE, type);
}

void ShowBombingView::show() {
    CenteredView::show();
    // The fade starts from zero even if the screen is still partly visible from a fade out.
    setAlpha(0);
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(1).ease(platform::Easing::quadOut);
}

void ShowBombingView::hide() {
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(0).ease(platform::Easing::quadIn);
}

}  // namespace games
