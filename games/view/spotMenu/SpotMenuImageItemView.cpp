/*
 * Fills one spot card from its drawn symbol in two stages. The constructor lays out the symbol and
 * waits; once the card itself is added to a parent, build() runs and copies the spot record into
 * the picture, texts and timer. Values in the record, the hardcore flag included, must therefore
 * be set before the card is added, since later changes are not picked up.
 */
#include "games/view/spotMenu/SpotMenuImageItemView.h"

#include "games/model/vo/SpotVO.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/text/TextField.h"

namespace games {

namespace {
constexpr const char* kSymbol = "SpotMenuImageItemView";
constexpr const char* kPictures = "SpotImage";

std::string twoDigits(std::int64_t n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}
}  // namespace

SpotMenuImageItemView::SpotMenuImageItemView(std::shared_ptr<SpotVO> spot) : spot_(std::move(spot)) {
    log = platform::Logger("games.view.spotMenu::SpotMenuImageItemView");
    if (!platform::SymbolBuilder::fill(*this, kSymbol))
        log.error("no symbol {0}: the card stays empty", kSymbol);
    // The whole card takes the pointer, whatever lies under it.
    setMouseChildren(false);
    addedListener_ = listen(platform::Event::ADDED, [this](platform::Event& e) {
        // ADDED can also arrive from a descendant, so only the card's own adding counts. Dropping
        // the subscription keeps a card that is added again from getting a second picture.
        if (e.target() != this) return;
        addedListener_.reset();
        build();
    });
}

std::string SpotMenuImageItemView::formatTime(std::int32_t seconds) {
    // Negative limits count as zero, and minutes are not carried into hours: 3725 gives "62:05",
    // -5 gives "00:00".
    const std::int64_t s = seconds < 0 ? 0 : seconds;
    return twoDigits(s / 60) + ":" + twoDigits(s % 60);
}

void SpotMenuImageItemView::build() {
    if (!spot_) return;
    if (auto holder = getChild<platform::DisplayObjectContainer>("image")) {
        // Measured before the picture goes in, because the holder's size would then include it.
        const double w = holder->width(), h = holder->height();
        if (auto picture = platform::SymbolBuilder::create(kPictures)) {
            picture->gotoAndStop(spot_->image);
            picture->setWidth(w);
            picture->setHeight(h);
            holder->addChild(picture);
        } else {
            log.error("no symbol {0}: the card of {1} shows no picture", kPictures, spot_->id);
        }
    } else {
        log.error("the card has no image holder");
    }
    // Plain text keeps the drawn field's format.
    if (auto location = getChild<platform::TextField>("locationTxt")) location->setText(spot_->location);
    if (auto object = getChild<platform::TextField>("trainTxt")) object->setText(spot_->object);
    auto time = getChild<platform::TextField>("timeTxt");
    auto icon = getChildByName("timerIcon");
    if (time) {
        time->setVisible(spot_->isHardcore);
        if (spot_->isHardcore) time->setText(formatTime(spot_->timeLimit));
    }
    if (icon) icon->setVisible(spot_->isHardcore);
}

}  // namespace games
