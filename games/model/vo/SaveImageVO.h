#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class BitmapData;
}

namespace games {

class SpotVO;

// One bombing about to be saved: the two pictures of the drawing, the spot it was painted on and the
// bombing's id. The paint mediator holds one at a time; the save run and the server model borrow it,
// and the server model or the device store write the id they gave the bombing into it, so a later
// save of the same drawing carries that id.
class SaveImageVO {
public:
    explicit SaveImageVO(std::shared_ptr<platform::BitmapData> image = nullptr,
                         std::shared_ptr<platform::BitmapData> imageMixed = nullptr,
                         std::string username = "", std::string title = "",
                         std::shared_ptr<SpotVO> spotVO = nullptr);

    // Whether the paint layer covers more than BOMBING_FILLED_PERCENT of its area, estimated from one
    // pixel in four (every second column of every second row); any pixel that is not fully transparent
    // counts. No picture, or an empty one, is not cool.
    bool isCoolBombing() const;

    // The paint layer at the spot's save zoom: what the coverage test reads and the first upload sends.
    std::shared_ptr<platform::BitmapData> image;
    // The composite of pad, paint and overlay at the canvas's base zoom.
    std::shared_ptr<platform::BitmapData> imageMixed;
    std::string username;
    std::string title;
    // Set by the save run just before the hand-over.
    std::shared_ptr<SpotVO> spotVO;
    // 0 for a new drawing; the edited bombing's id; afterwards the id the server or the store gave it.
    std::int32_t id = 0;
};

}  // namespace games
