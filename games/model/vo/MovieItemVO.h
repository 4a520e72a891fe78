#pragma once

#include <memory>

namespace platform {
class BitmapData;
class MovieClip;
}  // namespace platform

namespace games {

// One step of a replay: the scene clip to play and the picture to map onto it.
class MovieItemVO {
public:
    MovieItemVO(std::shared_ptr<platform::MovieClip> movie, std::shared_ptr<platform::BitmapData> bitmapData,
                int yPos = 0)
        : movie(std::move(movie)), bitmapData(std::move(bitmapData)), yPos(yPos) {}

    std::shared_ptr<platform::MovieClip> movie;
    std::shared_ptr<platform::BitmapData> bitmapData;
    // The spot's vertical offset, carried along; the player does not use it.
    int yPos = 0;
};

}  // namespace games
