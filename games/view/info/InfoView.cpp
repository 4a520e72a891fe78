/*
 * Lays out a message box around its text and wires the clicks that answer it. setText() sizes the
 * box, replaces the click handlers of the request before and may start a timer; show() then fades
 * the result in. A click goes through close(), which runs the request's action, while the timer
 * calls hide(), which runs none. infoBox_ doubles as the sign that the art is complete: after
 * initialize(), when it is set, its four parts are too.
 */
#include "games/view/info/InfoView.h"

#include <cmath>

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "games/consts/AppConsts.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/core/Runtime.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/SimpleButton.h"
#include "platform/text/StyleSheet.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {

constexpr double kFadeSeconds = 0.5;
constexpr double kShowDelaySeconds = 0.1;
constexpr double kSingleLineWidth = 20;
constexpr double kMultilineWidth = 300;

// Built on the first call and shared from then on. The two headings differ in colour alone.
std::shared_ptr<const platform::StyleSheet> messageStyles() {
    static const std::shared_ptr<const platform::StyleSheet> sheet = [] {
        auto styles = std::make_shared<platform::StyleSheet>();
        platform::TextStyle heading;
        heading.bold = true;
        heading.size = 14;
        heading.leading = 10;
        heading.color = 0x0099FF;
        styles->setStyle("h1", heading);
        heading.color = 0xFF004D;
        styles->setStyle("h2", heading);
        return styles;
    }();
    return sheet;
}

}  // namespace

InfoView::InfoView() {
    log = platform::Logger("games.view.info::InfoView");
    setName("info");
    scaleToScreenSize = true;
    useAppSize = true;
}

void InfoView::initialize() {
    setVisible(false);
    setAlpha(0);
    if (!platform::SymbolBuilder::fill(*this, SYMBOL)) {
        log.error("no art for the message box (\"{0}\"): messages are not shown", SYMBOL);
        return;
    }
    infoBox_ = getChild<platform::MovieClip>("infoBox");
    if (infoBox_) {
        boxBg_ = infoBox_->getChildByName("bg");
        messageTxt_ = infoBox_->getChild<platform::TextField>("messageTxt");
        okBtn_ = infoBox_->getChild<platform::SimpleButton>("okBtn");
        cancelBtn_ = infoBox_->getChild<platform::SimpleButton>("cancelBtn");
    }
    if (!boxBg_ || !messageTxt_ || !okBtn_ || !cancelBtn_) {
        log.error("the art of \"{0}\" lacks infoBox with bg, messageTxt, okBtn and cancelBtn", SYMBOL);
        // Null makes setText() keep the request but skip the layout, which needs all four parts.
        infoBox_ = nullptr;
        return;
    }
    // The drawn format stays the default; the style sheet adds the headings.
    messageTxt_->setStyleSheet(messageStyles());
    messageTxt_->setAutoSize(platform::TextField::AutoSize::Left);
}

void InfoView::setText(std::shared_ptr<InfoMessageVO> request) {
    request_ = std::move(request);
    if (!infoBox_ || !request_) return;
    const InfoMessageVO& r = *request_;

    messageTxt_->setMultiline(r.multiline);
    messageTxt_->setWordWrap(r.multiline);
    // Wrapped text keeps the width of 300 and grows in height; unwrapped text starts from 20 and
    // auto-size widens it. So the size is read after setHtmlText().
    messageTxt_->setWidth(r.multiline ? kMultilineWidth : kSingleLineWidth);
    messageTxt_->setHtmlText(r.message);
    const double textX = messageTxt_->x(), textY = messageTxt_->y();
    const double textWidth = messageTxt_->width(), textHeight = messageTxt_->height();
    // With text at (30, 25) measuring 200 x 40, the background is 280 wide and 100 high, or 140
    // high with OK, which then sits at y 75.
    boxBg_->setWidth(textWidth + textX + 50);
    boxBg_->setHeight(textHeight + textY + 35);

    // The code below sets just the handlers this request wants, so an old screen handler would
    // otherwise stay live under a request that has none.
    dropClickHandling();
    okBtn_->setVisible(r.showOk);
    cancelBtn_->setVisible(r.showCancel);
    // Held weakly, so a handler does not keep its request alive; once the request is gone, a click
    // does nothing.
    const std::weak_ptr<InfoMessageVO> shown = request_;
    const auto okAction = [this, shown] {
        if (auto req = shown.lock()) close(req->okFunction);
    };
    if (r.closeOnClick)
        screenClick_ = listen(platform::MouseEvent::CLICK, [okAction](platform::Event&) { okAction(); });
    if (r.showOk) {
        boxBg_->setHeight(boxBg_->height() + 40);
        okBtn_->setX(textX);
        okBtn_->setY(textY + textHeight + 10);
        // A button closes the box by itself; the click must not reach the screen's handler as well.
        okClick_ = okBtn_->listen(platform::MouseEvent::CLICK, [okAction](platform::Event& e) {
            e.stopPropagation();
            okAction();
        });
    }
    if (r.showCancel) {
        // With OK shown, its place must be set first: at x 30 and 80 wide it puts Cancel at 130.
        cancelBtn_->setX(okBtn_->x() + okBtn_->width() + 20);
        cancelBtn_->setY(okBtn_->y());
        cancelClick_ = cancelBtn_->listen(platform::MouseEvent::CLICK, [this, shown](platform::Event& e) {
            e.stopPropagation();
            if (auto req = shown.lock()) close(req->cancelFunction);
        });
    }
    centreBox();

    // Never cancelled: it hides whatever text is up when it comes due.
    if (r.hideDelay != 0) {
        // The weak pointer keeps a pending timer from holding the view alive. sharedFromThis()
        // needs the view to be owned by a shared_ptr by now.
        const std::weak_ptr<InfoView> self = std::static_pointer_cast<InfoView>(sharedFromThis());
        platform::Runtime::current().loop().callLater(r.hideDelay, [self] {
            if (auto view = self.lock()) view->hide();
        });
    }
}

void InfoView::centreBox() {
    // Measured by what the box shows: a hidden button keeps the place of an earlier request and would
    // pull the box off the centre.
    platform::Rectangle shown;
    for (const auto& child : infoBox_->children())
        if (child->visible()) shown = shown.united(child->getBounds(this));
    // Floored to whole units: a box 281 wide on a width of 800 gives 259.5, so x is 259.
    infoBox_->setX(std::floor((AppConsts::WIDTH - shown.width) / 2));
    infoBox_->setY(std::floor((AppConsts::HEIGHT - shown.height) / 2));
}

void InfoView::dropClickHandling() {
    screenClick_.reset();
    okClick_.reset();
    cancelClick_.reset();
}

void InfoView::close(const InfoMessageVO::Action& action) {
    // A request is answered once: more clicks while the box fades out do nothing.
    const InfoMessageVO::Action run = action;
    dropClickHandling();
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::PLAY_GAME_SOUND, {},
                                                           AppConsts::SND_BUTTON_CLICK));
    // Hidden before the action runs, or this fade out would also hit a message the action puts up.
    // One sent through InfoMediator finds the box still visible and waits 600 ms, longer than the
    // 500 ms fade.
    hide();
    if (run) run();
}

// Alpha is not reset, so the fade goes on from its present value; with the delay it is done after
// 0.6 s.
void InfoView::show() {
    CenteredView::show();
    platform::Tweener::to(*this, kFadeSeconds)
        .autoAlpha(1)
        .delay(kShowDelaySeconds)
        .ease(platform::Easing::quadOut);
}

void InfoView::hide() {
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(0).ease(platform::Easing::quadOut);
}

}  // namespace games
