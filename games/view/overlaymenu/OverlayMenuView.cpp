/*
 * Builds the paint toolbar from its drawn symbol and turns clicks and keys into requests. The
 * constructor fetches the drawn parts, records the save menu's drawn places and ties each button
 * to a handler, which sends a notification or first asks a question whose OK runs the rest.
 * Answers come back through the mediator into the setters, which show, hide, dim or lay out the
 * buttons and drive the countdown. The chosen save type links the two directions: save() sends it,
 * and handleSaveSuccess() reads it again once the save has succeeded.
 */
#include "games/view/overlaymenu/OverlayMenuView.h"

#include <any>

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/view/base/DrawnPart.h"
#include "games/view/overlaymenu/PoliceLights.h"
#include "platform/assets/CodeClasses.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/display/HitTester.h"
#include "platform/display/Keyboard.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {
constexpr double kFadeSeconds = 0.5;
constexpr double kDimmedAlpha = 0.5;
constexpr int kHandOffFrame = 1;
constexpr int kHandOnFrame = 2;
}  // namespace

OverlayMenuView::OverlayMenuView() {
    setName("overlayMenu");
    log = platform::Logger("games.view.overlaymenu::OverlayMenuView");
    scaleToScreenSize = true;
    useAppSize = true;
    alignBottom = true;
    // The drawn lamps are made of their code class; the toolbar is the one place that draws them.
    platform::CodeClasses& classes = platform::CodeClasses::current();
    // Has to come before the fill, which makes the lamps from this class. The lookup keeps a
    // second toolbar from defining the name again.
    if (!classes.find(PoliceLights::CLASS_NAME)) classes.define<PoliceLights>(PoliceLights::CLASS_NAME);
    if (!platform::SymbolBuilder::fill(*this, SYMBOL))
        log.error("no art for the paint toolbar (\"{0}\"): its controls are stand-ins that show nothing",
                  SYMBOL);

    saveMenu_ = DrawnPart::of<platform::MovieClip>(*this, "saveMenu", log);
    saveLocalBtn_ = DrawnPart::of<platform::SimpleButton>(*saveMenu_, "saveLocalBtn", log);
    saveOnlineBtn_ = DrawnPart::of<platform::SimpleButton>(*saveMenu_, "saveOnlineBtn", log);
    publishOnlineBtn_ = DrawnPart::of<platform::SimpleButton>(*saveMenu_, "publishOnlineBtn", log);
    savePanel_ = DrawnPart::of<platform::Shape>(*saveMenu_, "panel", log);
    // The drawn places must be recorded before the first layOutSaveMenu(), which moves the buttons
    // and scales the panel.
    for (const auto& button : saveButtons())
        saveSlots_.push_back(button->y());
    savePanelTop_ = savePanel_->getBounds(saveMenu_.get()).y;
    auto right = DrawnPart::of<platform::MovieClip>(*this, "overlayMenuRightMc", log);
    preferencesBtn_ = DrawnPart::of<platform::SimpleButton>(*right, "preferencesBtn", log);
    zoomBtn_ = DrawnPart::of<platform::MovieClip>(*right, "zoomBtn", log);
    actionBtn_ = DrawnPart::of<platform::SimpleButton>(*right, "actionBtn", log);
    handBtn_ = DrawnPart::of<platform::MovieClip>(*right, "handBtn", log);
    fullscreenOnBtn_ = DrawnPart::of<platform::SimpleButton>(*right, "fullscreenOnBtn", log);
    fullscreenOffBtn_ = DrawnPart::of<platform::SimpleButton>(*right, "fullscreenOffBtn", log);
    saveBtn2_ = DrawnPart::of<platform::SimpleButton>(*this, "saveBtn2", log);
    deleteBtn2_ = DrawnPart::of<platform::SimpleButton>(*this, "deleteBtn2", log);
    undoBtn_ = DrawnPart::of<platform::SimpleButton>(*this, "undoBtn", log);
    timeDisplay_ = DrawnPart::of<platform::MovieClip>(*this, "timeDisplay", log);
    policeLights_ = DrawnPart::of<PoliceLights>(*this, "policeLights", log);

    // These two are movie clips, not SimpleButtons, so they have to be stopped on a frame and
    // given button behaviour and the hand cursor by hand.
    for (const auto& clip : {zoomBtn_, handBtn_}) {
        clip->gotoAndStop(1);
        clip->setButtonMode(true);
        clip->setUseHandCursor(true);
    }
    setVisible(false);
    setAlpha(0);
    saveMenu_->setVisible(false);
    saveLocalBtn_->setVisible(AppConsts::isApp);
    // Follows the line that hides the local save in the web edition, since the layout counts the
    // visible buttons.
    layOutSaveMenu();
    fullscreenOffBtn_->setVisible(false);
    timeDisplay_->setVisible(false);
    // The drawing shows the lamps; they wait, off, for the end of a countdown.
    policeLights_->stopLights();

    onClick(preferencesBtn_, &OverlayMenuView::preferencesClicked);
    onClick(actionBtn_, &OverlayMenuView::actionClicked);
    onClick(deleteBtn2_, &OverlayMenuView::deleteClicked);
    onClick(zoomBtn_, &OverlayMenuView::zoomClicked);
    onClick(undoBtn_, &OverlayMenuView::undoClicked);
    onClick(handBtn_, &OverlayMenuView::handClicked);
    onClick(fullscreenOnBtn_, &OverlayMenuView::fullscreenClicked);
    onClick(fullscreenOffBtn_, &OverlayMenuView::fullscreenClicked);
    onClick(saveBtn2_, &OverlayMenuView::saveMenuClicked);
    onClick(saveLocalBtn_, &OverlayMenuView::saveLocalClicked);
    onClick(saveOnlineBtn_, &OverlayMenuView::saveOnlineClicked);
    onClick(publishOnlineBtn_, &OverlayMenuView::publishOnlineClicked);
}

void OverlayMenuView::onAddedToStage() {
    CenteredView::onAddedToStage();
    // Listens on the stage rather than on the toolbar, so the keys arrive although the toolbar
    // itself never has the focus.
    keyListener_ = stage()->listen<platform::KeyboardEvent>(
        platform::KeyboardEvent::KEY_DOWN, [this](platform::KeyboardEvent& key) { onKey(key.keyCode()); });
}

void OverlayMenuView::onClick(const std::shared_ptr<platform::DisplayObject>& button,
                              void (OverlayMenuView::*action)()) {
    button->addEventListener(platform::MouseEvent::CLICK,
                             [this, action](platform::Event&) { (this->*action)(); });
}

// The notification's body stays empty; a plain string such as the save type travels in its type
// field.
void OverlayMenuView::request(const platform::NotificationName<>& name, std::string type) {
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(name, {}, std::move(type)));
}

void OverlayMenuView::ask(const char* text, void (OverlayMenuView::*onOk)()) {
    // The question may outlive the toolbar, so its callback holds only a weak pointer and does
    // nothing once the view is gone.
    std::weak_ptr<OverlayMenuView> self = std::static_pointer_cast<OverlayMenuView>(sharedFromThis());
    auto question = std::make_shared<InfoMessageVO>(text, true, false, true, true, 0, [self, onOk] {
        // A shared_ptr has no ->* operator, hence the detour over get().
        if (auto view = self.lock()) (view.get()->*onOk)();
    });
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::SHOW_INFO_MESSEAGE, question));
}

void OverlayMenuView::onKey(std::uint32_t keyCode) {
    const platform::Stage* onStage = stage();
    // Any focused object on the stage silences the shortcuts, and so does a toolbar that is off
    // the stage.
    if (!onStage || onStage->focus()) return;
    if (keyCode == platform::Keyboard::Z && takesClick(*zoomBtn_)) zoomClicked();
    if (keyCode == platform::Keyboard::M && takesClick(*handBtn_)) handClicked();
    if (keyCode == platform::Keyboard::U && takesClick(*undoBtn_)) undoClicked();
    if (keyCode == platform::Keyboard::B && takesClick(*preferencesBtn_)) preferencesClicked();
}

// A click on the middle of the button would reach it: shown, taking the pointer and not lying under
// a box (a message or the name entry) or an unseen screen.
bool OverlayMenuView::takesClick(const platform::DisplayObject& button) const {
    platform::Stage* onStage = button.stage();
    if (!onStage) return false;
    // The test point is the centre of the bounds: a button at x 100 with width 40 is probed at x
    // 120.
    const platform::Rectangle r = button.getBounds(nullptr);
    const platform::DisplayObject* hit =
        platform::HitTester::pick(*onStage, {r.x + r.width / 2, r.y + r.height / 2});
    // The object hit may be a piece inside the button, so the search climbs through the parents
    // until it meets the button or runs out.
    for (; hit; hit = hit->parent())
        if (hit == &button) return true;
    return false;
}

void OverlayMenuView::show() {
    // Sends its notification even when hand mode was off already, so the listeners are brought
    // into step at each start of painting.
    setHandMode(false);
    setSaveMenuOpen(false);
    CenteredView::show();
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(1).ease(platform::Easing::quadOut);
}

void OverlayMenuView::setHardcoreMode(const std::shared_ptr<SpotVO>& spot, bool restartPolice) {
    const bool hardcore = spot && spot->isHardcore;
    timeDisplay_->setVisible(hardcore);
    if (!hardcore || !restartPolice) return;
    // The order counts: setting the limit resets the timer, the display has to be known before the
    // first frame shrinks its bar, and only start() sets the countdown going.
    policeLights_->setTimeLimit(spot->timeLimit);
    policeLights_->setTimeDisplay(timeDisplay_);
    policeLights_->start();
}

void OverlayMenuView::stopHardcoreMode() {
    // The time display keeps its visibility and its bar stays at the last width drawn;
    // setHardcoreMode() settles both at the next start.
    policeLights_->stopAll();
}

void OverlayMenuView::showSaveLocalBtn(bool visible) {
    if (!AppConsts::isApp) return;
    saveLocalBtn_->setVisible(visible);
    layOutSaveMenu();
}

void OverlayMenuView::showSaveOnlineBtn(bool visible) {
    saveOnlineBtn_->setVisible(visible);
    layOutSaveMenu();
}

// The order must match that of saveSlots_, which was filled by walking this same array.
std::array<std::shared_ptr<platform::SimpleButton>, 3> OverlayMenuView::saveButtons() const {
    return {saveLocalBtn_, saveOnlineBtn_, publishOnlineBtn_};
}

// The buttons shown take the lowest of the drawn places, in their drawn order, and the panel shrinks
// to them from the top: the menu keeps its bottom above the save button and shows no empty place.
void OverlayMenuView::layOutSaveMenu() {
    std::vector<std::shared_ptr<platform::SimpleButton>> shown;
    for (const auto& button : saveButtons())
        if (button->visible()) shown.push_back(button);
    // With places at y 10, 40 and 70 and two buttons shown, first is 1: the buttons go to 40 and
    // 70, and the shift is 40 - 10 = 30. With no button shown first would be 3, past the last
    // place, so the shift stays 0.
    const std::size_t first = saveSlots_.size() - shown.size();
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->setY(saveSlots_[first + i]);
    const double shift = first < saveSlots_.size() ? saveSlots_[first] - saveSlots_.front() : 0;
    // Back to the unscaled panel before measuring, otherwise each call would shrink the result of
    // the one before.
    savePanel_->setScaleY(1);
    savePanel_->setY(0);
    const platform::Rectangle drawn = savePanel_->getBounds(saveMenu_.get());
    // A panel without height, such as one without art, would make the division below fail.
    if (drawn.height <= 0) return;
    savePanel_->setScaleY((drawn.height - shift) / drawn.height);
    // Measured again after scaling, still at y 0, to learn where the scaled top edge lies. With a
    // drawn top of 5, a height of 100, a shift of 30 and art starting at its origin, the scale is
    // 0.7 and y becomes 35: the bottom stays at 35 + 70 = 105, as drawn.
    savePanel_->setY(savePanelTop_ + shift - savePanel_->getBounds(saveMenu_.get()).y);
}

void OverlayMenuView::setFullscreen(bool on) {
    fullscreenOnBtn_->setVisible(!on);
    fullscreenOffBtn_->setVisible(on);
}

void OverlayMenuView::disableFullscreenBtns() {
    fullscreenOnBtn_->setVisible(false);
    fullscreenOffBtn_->setVisible(false);
}

void OverlayMenuView::enableZoomAndMove(bool on) {
    zoomBtn_->setVisible(on);
    handBtn_->setVisible(on);
}

// Turning the mode off only clears the flag; the save button comes back with the next
// enableButtons().
void OverlayMenuView::setDemoMode(bool on) {
    demoMode_ = on;
    if (on) setUsable(*saveBtn2_, false);
}

void OverlayMenuView::enableButtons() {
    if (!demoMode_) setUsable(*saveBtn2_, true);
    setUsable(*undoBtn_, true);
}

// Relies on saveType_ still holding the choice that led to this save. A local save matches neither
// branch and changes nothing.
void OverlayMenuView::handleSaveSuccess() {
    if (saveType_ == AppConsts::SAVE_TYPE_ONLINE) {
        showSaveLocalBtn(false);
    } else if (saveType_ == AppConsts::SAVE_TYPE_ONLINE_PUBLISH) {
        setUsable(*saveBtn2_, false);
        setUsable(*undoBtn_, false);
        request(AppConsts::BOMBING_PUBLISHED);
    }
}

void OverlayMenuView::setHandMode(bool on) {
    // Stored before the notification goes out, so a listener that asks handMode() gets the new
    // value.
    handMode_ = on;
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::SWITCH_HANDMODE, on));
    handBtn_->gotoAndStop(on ? kHandOnFrame : kHandOffFrame);
}

bool OverlayMenuView::saveMenuOpen() const {
    return saveMenu_->visible();
}

void OverlayMenuView::setSaveMenuOpen(bool open) {
    saveMenu_->setVisible(open);
}

// A disabled button is dimmed and takes no pointer at all: a disabled SimpleButton would still click.
void OverlayMenuView::setUsable(platform::SimpleButton& button, bool usable) {
    button.setAlpha(usable ? 1 : kDimmedAlpha);
    button.setEnabled(usable);
    button.setMouseEnabled(usable);
    if (usable) button.setUseHandCursor(true);
}

void OverlayMenuView::preferencesClicked() {
    // The end of hand mode is announced before the request, as it is for action, zoom, undo and
    // full screen.
    setHandMode(false);
    request(AppConsts::OPEN_BRUSH_MENU);
}

void OverlayMenuView::actionClicked() {
    setHandMode(false);
    request(AppConsts::ON_ACTION_START);
}

// Nothing is cleared yet: that waits for the OK in clearConfirmed(). Hand mode ends even if the
// question is declined.
void OverlayMenuView::deleteClicked() {
    setHandMode(false);
    ask(T::CLEAR_CONFIRMATION, &OverlayMenuView::clearConfirmed);
}

void OverlayMenuView::clearConfirmed() {
    // This request also reaches the toolbar's own mediator, which restarts a hardcore countdown
    // and sets the save buttons anew. The next line brings back the save and undo buttons that a
    // publish had dimmed, except for save in the demo mode.
    request(AppConsts::CLEAR_CANVAS);
    enableButtons();
    setSaveMenuOpen(false);
}

void OverlayMenuView::zoomClicked() {
    setHandMode(false);
    request(AppConsts::ZOOM_ROTATE);
}

void OverlayMenuView::undoClicked() {
    setHandMode(false);
    request(AppConsts::UNDO);
}

void OverlayMenuView::handClicked() {
    setHandMode(!handMode_);
}

// The two full-screen buttons are not swapped here; that waits for setFullscreen(), called when
// the change is announced.
void OverlayMenuView::fullscreenClicked() {
    setHandMode(false);
    request(AppConsts::SWITCH_FULLSCREEN);
}

void OverlayMenuView::saveMenuClicked() {
    setSaveMenuOpen(!saveMenuOpen());
}

// The one save that asks no question first.
void OverlayMenuView::saveLocalClicked() {
    chooseSave(AppConsts::SAVE_TYPE_LOCAL);
    save();
}

// The type is stored before the answer is known, because save() takes no argument and reads it
// from the member. Declining sends no request but leaves the choice stored.
void OverlayMenuView::saveOnlineClicked() {
    chooseSave(AppConsts::SAVE_TYPE_ONLINE);
    ask(T::SAVE_ONLINE_INFO, &OverlayMenuView::save);
}

void OverlayMenuView::publishOnlineClicked() {
    chooseSave(AppConsts::SAVE_TYPE_ONLINE_PUBLISH);
    ask(T::SAVE_ONLINE_AND_PUBLISH_INFO, &OverlayMenuView::save);
}

void OverlayMenuView::chooseSave(const char* saveType) {
    saveType_ = saveType;
    setSaveMenuOpen(false);
    setHandMode(false);
}

void OverlayMenuView::save() {
    request(AppConsts::SAVE_CURRENT_IMAGE_PREPARE, saveType_);
}

}  // namespace games
