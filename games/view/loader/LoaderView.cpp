/*
 * Shows the splash from construction on, runs its intro on tweens and removes itself from its
 * parent after hide. The intro's end is dispatched as an event, so a listener has to be attached
 * before the artwork's fade completes, two seconds after construction.
 */
#include "games/view/loader/LoaderView.h"

#include <cmath>

#include "platform/assets/SymbolBuilder.h"
#include "platform/core/Numbers.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tweener.h"

namespace games {

LoaderView::LoaderView() {
    setName("loaderView");
    log = platform::Logger("games.view.loader::LoaderView");
    scaleToScreenSize = true;
    useAppSize = true;

    auto design = platform::SymbolBuilder::create(DESIGN);
    if (design) {
        splash_ = design->getChildByName("splash");
        loadingTxt_ = design->getChild<platform::TextField>("loadingTxt");
    } else {
        // An empty clip takes the design's place, so the code below can name it and add it without
        // a check.
        design = std::make_shared<platform::MovieClip>();
    }
    if (!splash_ || !loadingTxt_) {
        // The intro still runs on stand-ins, as its end starts the loading.
        log.warn("no art for the loader splash (\"{0}\" with splash and loadingTxt)", DESIGN);
        // Both parts are replaced even if only one is missing, so the code below can use either
        // without a null check.
        splash_ = std::make_shared<platform::MovieClip>();
        loadingTxt_ = std::make_shared<platform::TextField>();
    }
    design->setName("design");
    addChild(design);

    // The field keeps its drawn format as the default, so the texts written later look as drawn.
    loadingTxt_->setAlpha(0);
    splash_->setAlpha(0);
    platform::Tweener::to(*splash_, 1).alpha(1).delay(1).ease(platform::Easing::quadOut).onComplete([this] {
        // Set before the event goes out, so a listener that asks animationComplete() already gets
        // true.
        animationComplete_ = true;
        dispatchEvent(platform::Event(ANIMATION_COMPLETE));
    });
    platform::Tweener::to(*loadingTxt_, 1).alpha(1).delay(2);
    setProgress(0);
}

void LoaderView::setProgress(double percent) {
    // Adding 0.5 before rounding down gives the nearest whole number: 0.994 becomes 99.9 and shows
    // as 99%.
    loadingTxt_->setText("loading... " + platform::formatNumber(std::floor(percent * 100 + 0.5)) + "%");
}

void LoaderView::hide() {
    // Stopping the earlier tween leaves a single removal pending. Calls at 0 s and 0.4 s take the
    // splash away at 1.9 s: 0.4 plus the 1 s pause and the 0.5 s fade.
    hiding_.kill();
    hiding_ = platform::Tweener::to(*this, 0.5)
                  .autoAlpha(0)
                  .delay(1)
                  .ease(platform::Easing::quadIn)
                  .onComplete([this] {
                      // The parent is looked up when the fade ends, as the splash may have been
                      // taken off it by then.
                      if (platform::DisplayObjectContainer* holder = parent()) holder->removeChild(this);
                  });
}

}  // namespace games
