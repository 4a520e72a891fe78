#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "coreLib/baseClasses/View.h"
#include "platform/core/EventDispatcher.h"
#include "platform/tween/Tween.h"

namespace platform {
class MouseEvent;
class Stage;
}  // namespace platform

namespace games {

class SpotVO;

// The sliding strip of the spot menu (the drawn child "slideContainer", of this class): the cards
// of the spots in two rows, one column of two cards 450 units apart, shown one column at a time. It
// slides by the previous and next buttons and by dragging; a tap on a card (a release less than 20
// units from the press, on a card) chooses its spot ("onSpotOpen"), and a move to another column says
// "onSpotShow".
class SpotMenuSlider : public corelib::View {
public:
    using Spots = std::vector<std::shared_ptr<SpotVO>>;

    static constexpr double X_OFFSET = 450;
    static constexpr double Y_OFFSET = 270;
    static constexpr int ROWS = 2;
    // Card k lies in column k / 2 at this x plus the column's offset.
    static constexpr double CARD_X = 60;
    // A release closer to the press than this is a tap; one closer than SNAP_DISTANCE snaps back.
    static constexpr double TAP_DISTANCE = 20;
    static constexpr double SNAP_DISTANCE = 50;

    SpotMenuSlider();

    // Replaces every card by one per spot (writing the hardcore flag into each spot record) and slides
    // in to column 0 from x 100.
    void setSpots(const Spots& spots, bool isHardcore);
    const Spots& spots() const { return spots_; }
    int currentIndex() const { return currentIndex_; }
    bool hasNext() const;
    bool hasPrev() const;
    // One column on when there is one (with "onSpotShow"); either way the strip slides to its column.
    void next();
    void back();

private:
    // The drawn x, where column 0 shows: the x before the strip first moves (the drawing places the
    // child after its creation, so it is read on first use).
    double startX();
    void slideToCurrent();
    // The pointer's x in the screen's units.
    double pointerX(const platform::MouseEvent& e) const;
    // A press on any card starts a drag; the spot chosen is the one under the release.
    void press(const platform::MouseEvent& e);
    void drag(const platform::MouseEvent& e);
    void release(const platform::MouseEvent& e);

    Spots spots_;
    int currentIndex_ = 0;
    std::optional<double> startX_;
    double pressX_ = 0;
    double pressPointerX_ = 0;
    std::shared_ptr<SpotVO> chosen_;
    // The moves and the release on the stage that follow a press.
    std::vector<platform::Subscription> stageListeners_;
};

}  // namespace games
