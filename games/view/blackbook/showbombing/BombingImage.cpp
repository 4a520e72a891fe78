/*
 * Shows a bombing as one finished picture or as a paint layer over a local background. The
 * background is added first and so lies underneath, and its loading is not waited for: the owner
 * hears "complete" as soon as the picture itself is there.
 */
#include "games/view/blackbook/showbombing/BombingImage.h"

#include "games/model/vo/BombingVO.h"

namespace games {

BombingImage::BombingImage() {
    log = platform::Logger("games.view.blackbook.showbombing::BombingImage");
    setVisible(false);
    addChild(background_);
    addChild(picture_);
    // The loaders are ours alone, so their listeners never outlive this.
    picture_->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) {
        setVisible(true);
        dispatchEvent(platform::Event(platform::Event::COMPLETE));
    });
}

void BombingImage::loadBombing(const BombingVO& bombing) {
    if (bombing.alternativeSpotId.empty()) {
        picture_->load(bombing.imageMixed);
        return;
    }
    // The paint layer gets its box before loading starts; the composite above is loaded without
    // one.
    picture_->setSize(bombing.imagePosition);
    picture_->load(bombing.image);
    background_->load("./images/" + bombing.alternativeSpotId + "_800.png");
}

void BombingImage::unload() {
    background_->unload();
    picture_->unload();
}

}  // namespace games
