#pragma once

#include <memory>

#include "games/view/base/CenteredView.h"
#include "games/view/spotMenu/SpotMenuSlider.h"

namespace games {

// The spot menu, the drawn symbol "SpotMenuView": the strip of spot cards (`slideContainer`, a
// SpotMenuSlider) between the previous and next buttons, each of which fades out while there is no
// column its way. Scaled to 0.6 of the stage's width over the design width, at most 1.5, centred.
// It starts hidden.
class SpotMenuView : public CenteredView {
public:
    SpotMenuView();

    // Without a list (a group that has none) nothing changes.
    void setSpots(const SpotMenuSlider::Spots* spots, bool isHardcore);
    // Fades in after 0.5 s.
    void show() override;
    void hide() override;

    const std::shared_ptr<SpotMenuSlider>& slider() const { return slider_; }
    const std::shared_ptr<platform::DisplayObject>& backBtn() const { return backBtn_; }
    const std::shared_ptr<platform::DisplayObject>& nextBtn() const { return nextBtn_; }

private:
    void updateButtons();
    void clicked(bool forward);

    std::shared_ptr<SpotMenuSlider> slider_;
    std::shared_ptr<platform::DisplayObject> backBtn_;
    std::shared_ptr<platform::DisplayObject> nextBtn_;
};

}  // namespace games
