/*
 * Lays the spot cards out in columns of two and moves the whole strip by tweening its own x. A
 * press on a card starts a drag that is followed on the stage, and the release decides between
 * opening a spot, snapping back and changing column. currentIndex_ holds the column to rest at;
 * slideToCurrent() turns it into an x for the buttons, the snap and the first fill alike.
 */
#include "games/view/spotMenu/SpotMenuSlider.h"

#include <cmath>

#include "coreLib/utils/DisplayUtils.h"
#include "games/model/vo/SpotVO.h"
#include "games/view/spotMenu/SpotMenuEvent.h"
#include "games/view/spotMenu/SpotMenuImageItemView.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {
constexpr double kSlideSeconds = 0.8;
constexpr double kDragSeconds = 0.15;
constexpr double kFillStartX = 100;
}  // namespace

SpotMenuSlider::SpotMenuSlider() {
    log = platform::Logger("games.view.spotMenu::SpotMenuSlider");
}

double SpotMenuSlider::startX() {
    if (!startX_) startX_ = x();
    return *startX_;
}

void SpotMenuSlider::setSpots(const Spots& spots, bool isHardcore) {
    stageListeners_.clear();
    // Fixes the resting x before setX() below moves the strip; otherwise 100 could be taken for
    // the place of column 0.
    startX();
    corelib::DisplayUtils::removeAllDisplayObjects(*this);
    spots_ = spots;
    for (std::size_t k = 0; k < spots_.size(); ++k) {
        const auto& spot = spots_[k];
        if (!spot) continue;
        // Written before addChild(), as the card reads the flag when it is built on being added.
        spot->isHardcore = isHardcore;
        auto card = std::make_shared<SpotMenuImageItemView>(spot);
        // Named by its spot, as scripted runs point at it.
        card->setName(spot->id);
        // A shared pointer in the listener would make the card own itself and never be freed.
        std::weak_ptr<SpotMenuImageItemView> weakCard = card;
        card->addEventListener<platform::MouseEvent>(platform::MouseEvent::MOUSE_DOWN,
                                                     [this](platform::MouseEvent& e) { press(e); });
        // A release on a card is heard here before the stage hears it and ends the drag.
        card->addEventListener(platform::MouseEvent::MOUSE_UP, [this, weakCard](platform::Event&) {
            if (auto c = weakCard.lock()) chosen_ = c->spot();
        });
        // Spots 0 to 3 land at (60, 0), (60, 270), (510, 0) and (510, 270). A null spot gets no
        // card but its place stays empty.
        const auto column = static_cast<double>(k / ROWS);
        card->setX(CARD_X + X_OFFSET * column);
        card->setY(k % ROWS == 0 ? 0 : Y_OFFSET);
        addChild(card);
    }
    currentIndex_ = 0;
    setX(kFillStartX);
    slideToCurrent();
}

bool SpotMenuSlider::hasNext() const {
    // Divided as a double, so a last column with one card still counts and an empty list gives -1.
    // With 5 spots the bound is 1.5: columns 0 and 1 have a next one, column 2 has none.
    return currentIndex_ < static_cast<double>(spots_.size()) / ROWS - 1;
}

bool SpotMenuSlider::hasPrev() const {
    return currentIndex_ > 0;
}

void SpotMenuSlider::next() {
    if (hasNext()) {
        // Changed before the event goes out, as its listener may ask hasNext() and hasPrev() about
        // the new column.
        ++currentIndex_;
        dispatchEvent(SpotMenuEvent(SpotMenuEvent::ON_SPOT_SHOW, nullptr));
    }
    slideToCurrent();
}

void SpotMenuSlider::back() {
    if (hasPrev()) {
        --currentIndex_;
        dispatchEvent(SpotMenuEvent(SpotMenuEvent::ON_SPOT_SHOW, nullptr));
    }
    slideToCurrent();
}

void SpotMenuSlider::slideToCurrent() {
    platform::Tweener::to(*this, kSlideSeconds)
        .x(startX() - X_OFFSET * currentIndex_)
        .ease(platform::Easing::expoOut);
}

double SpotMenuSlider::pointerX(const platform::MouseEvent& e) const {
    // Measured in the parent, since the strip's own coordinates move along with it during a drag.
    const auto* screen = parent();
    return screen ? screen->globalToLocal({e.stageX(), e.stageY()}).x : e.stageX();
}

void SpotMenuSlider::press(const platform::MouseEvent& e) {
    stageListeners_.clear();
    // Cleared so that a release off the cards cannot open the spot of an earlier tap.
    chosen_ = nullptr;
    pressX_ = x();
    pressPointerX_ = pointerX(e);
    platform::Stage* s = stage();
    if (!s) return;
    stageListeners_.push_back(s->listen<platform::MouseEvent>(platform::MouseEvent::MOUSE_MOVE,
                                                              [this](platform::MouseEvent& m) { drag(m); }));
    stageListeners_.push_back(s->listen<platform::MouseEvent>(
        platform::MouseEvent::MOUSE_UP, [this](platform::MouseEvent& m) { release(m); }));
}

void SpotMenuSlider::drag(const platform::MouseEvent& e) {
    platform::Tweener::to(*this, kDragSeconds)
        .x(pressX_ + pointerX(e) - pressPointerX_)
        .ease(platform::Easing::expoOut);
}

void SpotMenuSlider::release(const platform::MouseEvent& e) {
    stageListeners_.clear();
    const double travel = pointerX(e) - pressPointerX_;
    const double d = std::abs(travel);
    // With a spot under the release, a travel of 10 opens it; 30 snaps back, +60 goes back a
    // column and -60 goes on one. At either end back() and next() just slide the strip to its
    // current column.
    if (d < TAP_DISTANCE && chosen_) {
        dispatchEvent(SpotMenuEvent(SpotMenuEvent::ON_SPOT_OPEN, chosen_));
    } else if (d < SNAP_DISTANCE) {
        slideToCurrent();
    } else if (travel > 0) {
        back();
    } else {
        next();
    }
}

}  // namespace games
