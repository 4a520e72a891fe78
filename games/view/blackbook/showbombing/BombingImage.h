#pragma once

#include <memory>

#include "coreLib/baseClasses/View.h"
#include "coreLib/view/ImageLoader.h"

namespace games {

class BombingVO;

// One bombing's picture on the detail screen: the composite picture at its own size, or, for a
// bombing shown on a local stand-in spot (alternativeSpotId), its paint layer fitted to the spot's
// paint area over the local spot picture. It stays invisible until the picture (not the background)
// has loaded, then dispatches "complete".
class BombingImage : public corelib::View {
public:
    BombingImage();

    void loadBombing(const BombingVO& bombing);
    // Stops and drops both pictures.
    void unload();

private:
    std::shared_ptr<corelib::ImageLoader> background_ = std::make_shared<corelib::ImageLoader>();
    std::shared_ptr<corelib::ImageLoader> picture_ = std::make_shared<corelib::ImageLoader>();
};

}  // namespace games
