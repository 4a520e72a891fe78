#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace platform {
class BitmapData;
}

namespace games {

// The replay player's own event, with an optional picture.
class VideoEvent : public platform::Event {
public:
    // A step has ended; raised without a picture.
    static constexpr const char* VIDEO_FINISH = "videoFinish";

    explicit VideoEvent(std::string type, std::shared_ptr<platform::BitmapData> bitmapData = nullptr,
                        bool bubbles = false, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable), bitmapData(std::move(bitmapData)) {}

    std::unique_ptr<platform::Event> clone() const override { return cloneAs<VideoEvent>(); }

    std::shared_ptr<platform::BitmapData> bitmapData;
};

}  // namespace games
