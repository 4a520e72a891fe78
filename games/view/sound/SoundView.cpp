/*
 * Builds the music bar from its drawn symbol, lays it out along the stage's width and fills in its
 * two text lines. initialize() either finds every part or keeps none, so the setters can test a
 * single pointer and do nothing on a bar without art. Button clicks are raised as SoundEvents on
 * the bar itself, which changes no state of its own on a click. Layout starts when the bar is
 * added to the stage and runs again on each resize.
 */
#include "games/view/sound/SoundView.h"

#include "games/consts/T.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/SoundVO.h"
#include "games/view/sound/SoundEvent.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/HtmlParser.h"
#include "platform/text/StyleSheet.h"
#include "platform/text/TextField.h"

namespace games {

namespace {

std::shared_ptr<const platform::StyleSheet> descriptionStyles() {
    auto sheet = std::make_shared<platform::StyleSheet>();
    platform::TextStyle label;
    label.bold = true;
    label.size = 14;
    label.color = 0xeeeeee;
    sheet->setStyle(".label", label);
    // The copy takes over bold and size 14, so the two classes differ only in colour.
    platform::TextStyle text = label;
    text.color = 0x0099ff;
    sheet->setStyle(".text", text);
    return sheet;
}

}  // namespace

SoundView::SoundView() {
    setName("soundView");
    log = platform::Logger("games.view.sound::SoundView");
}

void SoundView::initialize() {
    if (!platform::SymbolBuilder::fill(*this, SYMBOL)) {
        log.error("no art for the music bar (\"{0}\"): it shows nothing", SYMBOL);
        return;
    }
    mcRight_ = getChild<platform::MovieClip>("mcRight");
    if (mcRight_) {
        soundBtn_ = mcRight_->getChild<platform::MovieClip>("soundBtn");
        nextBtn_ = mcRight_->getChild<platform::MovieClip>("nextBtn");
        soundTxt_ = mcRight_->getChild<platform::TextField>("soundTxt");
    }
    descriptionTxt_ = getChild<platform::TextField>("descriptionTxt");
    bg_ = getChildByName("bg");
    // One missing part discards all the others, so no method meets a half-filled bar.
    if (!soundBtn_ || !nextBtn_ || !soundTxt_ || !descriptionTxt_ || !bg_) {
        log.error(
            "the art of \"{0}\" lacks mcRight with soundBtn, nextBtn and soundTxt, descriptionTxt or bg",
            SYMBOL);
        mcRight_ = nullptr;
        soundBtn_ = nextBtn_ = nullptr;
        soundTxt_ = descriptionTxt_ = nullptr;
        bg_ = nullptr;
        return;
    }
    // The strip lies over the top bar's corner: only the bar's controls and links take the pointer.
    setMouseEnabled(false);
    // The background spans the whole width and would otherwise catch clicks meant for what lies
    // beneath it.
    bg_->setMouseEnabled(false);
    for (const auto& button : {soundBtn_, nextBtn_}) {
        button->setButtonMode(true);
        // Stops each clip on its first frame; for soundBtn that is the unmuted picture.
        button->gotoAndStop(1);
    }
    soundBtn_->addEventListener(platform::MouseEvent::CLICK,
                                [this](platform::Event&) { dispatchEvent(SoundEvent(SoundEvent::CHANGE)); });
    nextBtn_->addEventListener(platform::MouseEvent::CLICK,
                               [this](platform::Event&) { dispatchEvent(SoundEvent(SoundEvent::NEXT)); });
    // Both lines start empty; their drawn formats stay their defaults.
    soundTxt_->setHtmlText("");
    descriptionTxt_->setStyleSheet(descriptionStyles());
    descriptionTxt_->setHtmlText("");
    // initialize() has to run before the bar is added to the stage, as this event triggers the
    // first layout.
    addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); });
}

void SoundView::onAddedToStage() {
    // Assigning the member replaces the listener of an earlier stage when the bar is added again.
    resizeListener_ = stage()->listen(platform::Event::RESIZE, [this](platform::Event&) { updateLayout(); });
    updateLayout();
}

void SoundView::updateLayout() {
    const platform::Stage* s = stage();
    if (!s || !mcRight_) return;
    // Drawn for the screen's own pixels: a dense screen's stage shows it larger, in its place.
    const double factor = s->contentsScaleFactor();
    setScale(factor);
    // Positions inside the bar are multiplied by its scale, so the stage width is divided by it
    // first. With a stage width of 2000, a factor of 2 and mcRight 300 wide, x is 1000 - 300 =
    // 700; on the stage the part runs from 1400 to 2000, its right edge.
    mcRight_->setX(s->stageWidth() / factor - mcRight_->width());
    bg_->setWidth(s->stageWidth() / factor);
}

void SoundView::setSound(const std::shared_ptr<SoundVO>& sound) {
    // A null entry leaves the previous track line standing.
    if (!sound || !soundTxt_) return;
    // The configuration's texts go into the fragment escaped, so they show as written.
    soundTxt_->setHtmlText("Track: <a href='" + platform::HtmlParser::escape(sound->url) +
                           "' target='_blank'>" + platform::HtmlParser::escape(sound->title) + "</a> ");
}

void SoundView::setSoundMuted(bool muted) {
    if (soundBtn_) soundBtn_->gotoAndStop(muted ? 2 : 1);
}

void SoundView::showBombingDetails(const BombingVO& bombing) {
    if (!descriptionTxt_) return;
    // Visibility is set on each call, so a bombing without a writer hides the line and the next
    // one with a writer brings it back.
    descriptionTxt_->setVisible(!bombing.username.empty());
    descriptionTxt_->setHtmlText(T::writerDescription(bombing.username, bombing.rateScore, bombing.userId));
}

}  // namespace games
