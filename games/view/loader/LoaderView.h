#pragma once

#include <memory>

#include "games/view/base/CenteredView.h"
#include "platform/tween/Tween.h"

namespace platform {
class TextField;
}

namespace games {

// The loader splash, shown in the loader layer above every screen while the start-up loads: the boot
// package's "LoaderView_design" with its artwork `splash` and progress text `loadingTxt`. Its intro
// fades the artwork in over the second second and the text over the third; the artwork's fade ending
// is the intro's end, which the view announces with ANIMATION_COMPLETE.
class LoaderView : public CenteredView {
public:
    static constexpr const char* DESIGN = "LoaderView_design";
    static constexpr const char* ANIMATION_COMPLETE = "animationComplete";

    // Builds the design and starts the intro.
    LoaderView();

    // percent: 0 to 1; shown as a whole number, halves rounded up ("loading... 13%" for 0.125).
    void setProgress(double percent);
    // Fades the whole splash out after a pause, then takes it off its parent. A second call while
    // this is pending starts it over.
    void hide() override;

    bool animationComplete() const { return animationComplete_; }

private:
    std::shared_ptr<platform::DisplayObject> splash_;
    std::shared_ptr<platform::TextField> loadingTxt_;
    bool animationComplete_ = false;
    platform::Tween hiding_;
};

}  // namespace games
