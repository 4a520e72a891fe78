#pragma once

#include <memory>

#include "games/view/base/CenteredView.h"

namespace games {

// The top bar, the drawn symbol "ApplicationBarView": a strip along the top of the screen, fitted to
// the stage's width like the other screens, whose one control is the back button in the stage's
// top-left corner. The back button is hidden at first; the
// hold (noBackBtn) keeps it hidden whatever the screen until enableBackBtn(). A click on it asks for
// the click sound, then dispatches "onBackClick" on the bar.
class ApplicationBarView : public CenteredView {
public:
    ApplicationBarView();

    const std::shared_ptr<platform::DisplayObject>& backBtn() const { return backBtn_; }
    bool noBackBtn() const { return noBackBtn_; }

    // Shows the back button unless the screen hides it or the hold is set; the hold stays as it is.
    void updateBackBtn(bool hideForScreen = false);
    // Hides the back button and sets the hold.
    void disableBackBtn();
    // Shows the back button and clears the hold.
    void enableBackBtn();
    // Fade in over 0.5 s.
    void show() override;
    // Fade out over 0.5 s, invisible at its end.
    void hide() override;

private:
    void backClicked();

    std::shared_ptr<platform::DisplayObject> backBtn_;
    bool noBackBtn_ = false;
};

}  // namespace games
