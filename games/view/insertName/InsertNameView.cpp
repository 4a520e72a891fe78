/*
 * Builds the name box from its symbol, keeps it centred on the stage and reports the outcome as an
 * event. initialize() has to run before the box is shown, as it finds the children and attaches
 * their listeners. Four kinds of input (focus, press, typed text, erasing key) all lead to
 * clearDefault(), and focusingOnOpen_ exempts the focus that show() itself causes. ok() and
 * cancel() both hide the box before they dispatch, so listeners find it already closed.
 */
#include "games/view/insertName/InsertNameView.h"

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "games/consts/AppConsts.h"
#include "games/view/base/FormFields.h"
#include "games/view/insertName/InsertUsernameEvent.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/Keyboard.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEvent.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {
constexpr double kFadeSeconds = 0.4;
}  // namespace

InsertNameView::InsertNameView() {
    setName("insertName");
    log = platform::Logger("games.view.insertName::InsertNameView");
    setVisible(false);
    setAlpha(0);
}

void InsertNameView::initialize() {
    if (!platform::SymbolBuilder::fill(*this, SYMBOL)) {
        log.error("no art for the name box (\"{0}\"): a guest cannot enter a name", SYMBOL);
        return;
    }
    bg_ = getChildByName("bg");
    usernameTxt_ = getChild<platform::TextField>("usernameTxt");
    okBtn_ = getChild<platform::SimpleButton>("okBtn");
    cancelBtn_ = getChild<platform::SimpleButton>("cancelBtn");
    if (!bg_ || !usernameTxt_ || !okBtn_ || !cancelBtn_) {
        log.error("the art of \"{0}\" lacks bg, usernameTxt, okBtn or cancelBtn", SYMBOL);
        return;
    }
    // Recorded before a listener can change the field, since clearDefault() compares against it
    // later.
    defaultText_ = usernameTxt_->text();
    // The children are ours alone: their listeners go with the box. The writer's focusing empties
    // the drawn text; the box's own focusing when it opens keeps it, so an untouched default still
    // counts as a name, and the first key or press at the field clears it before it acts.
    usernameTxt_->addEventListener(platform::FocusEvent::FOCUS_IN, [this](platform::Event&) {
        if (!focusingOnOpen_) clearDefault();
    });
    usernameTxt_->addEventListener(platform::MouseEvent::MOUSE_DOWN,
                                   [this](platform::Event&) { clearDefault(); });
    // The closing true asks for the capture phase, so the box handles the event before it reaches
    // the field. The target test leaves input at other children alone.
    addEventListener(
        platform::TextEvent::TEXT_INPUT,
        [this](platform::Event& e) {
            if (e.target() == usernameTxt_.get()) clearDefault();
        },
        true);
    // Backspace and Delete enter no text, so the listener above would miss them. Here the first
    // such key empties the whole drawn text instead of taking one character off it.
    addEventListener<platform::KeyboardEvent>(
        platform::KeyboardEvent::KEY_DOWN,
        [this](platform::KeyboardEvent& e) {
            const bool erases =
                e.keyCode() == platform::Keyboard::BACKSPACE || e.keyCode() == platform::Keyboard::DELETE;
            if (erases && e.target() == usernameTxt_.get()) clearDefault();
        },
        true);
    okBtn_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { ok(); });
    cancelBtn_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { cancel(); });
    addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); });
}

void InsertNameView::onAddedToStage() {
    // The test keeps one resize subscription when the box is added again; place() still runs each
    // time, because joining a stage need not come with a resize.
    if (!resizeListener_ && stage())
        resizeListener_ = stage()->listen(platform::Event::RESIZE, [this](platform::Event&) { place(); });
    place();
}

void InsertNameView::place() {
    const platform::Stage* s = stage();
    if (!s) return;
    // Drawn for the screen's own pixels: a dense screen's stage shows it larger, in its place.
    const double factor = s->contentsScaleFactor();
    // The position is in stage units but the size of bg is in the box's own units, which the scale
    // multiplies, hence the division below. With a stage of 1600 by 1200 and a factor of 2, the
    // box sits at (800, 600) and bg is set to 800 by 600, which covers 1600 by 1200.
    setScale(factor);
    setX(s->stageWidth() / 2.0);
    setY(s->stageHeight() / 2.0);
    if (bg_) {
        bg_->setWidth(s->stageWidth() / factor);
        bg_->setHeight(s->stageHeight() / factor);
    }
}

void InsertNameView::show() {
    View::show();
    // hide() leaves the opacity where it was, so it is reset here for a reopened box to fade in
    // from nothing.
    setAlpha(0);
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(1).ease(platform::Easing::quadOut);
    // Set around this one call only: a FOCUS_IN raised inside it keeps the drawn text, and any
    // later one clears it.
    focusingOnOpen_ = true;
    FormFields::focusFirstEmpty({usernameTxt_.get()});
    focusingOnOpen_ = false;
}

// A name the writer has typed is left alone, unless it equals the drawn text.
void InsertNameView::clearDefault() {
    if (usernameTxt_->text() == defaultText_) usernameTxt_->setText("");
}

void InsertNameView::hide() {
    // A fade-in still running would go on raising the opacity and could make the box visible
    // again.
    platform::Tweener::killTweensOf(*this);
    setVisible(false);
    FormFields::releaseFocus(*this);
}

void InsertNameView::ok() {
    const std::string name = usernameTxt_->text();
    // With an empty field OK does nothing and the box stays open; an untouched drawn text is not
    // empty and passes.
    if (name.empty()) return;
    hide();
    dispatchEvent(InsertUsernameEvent(name));
}

void InsertNameView::cancel() {
    hide();
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::BOMBING_IS_UNCOOL));
}

}  // namespace games
