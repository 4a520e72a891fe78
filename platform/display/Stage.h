#pragma once

#include <string>

#include "platform/core/RunLoop.h"
#include "platform/display/DisplayObjectContainer.h"

namespace platform {

// The root of the shown display tree. Its size is the window's (or the screen's) in pixels; the host
// sets it and the stage dispatches "resize". Every frame of the run loop it broadcasts "enterFrame".
class Stage : public DisplayObjectContainer {
public:
    static constexpr const char* SCALE_NO_SCALE = "noScale";
    static constexpr const char* ALIGN_TOP_LEFT = "TL";

    Stage(int width, int height);
    ~Stage() override;

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // Dispatches "resize" when the size changes.
    void setSize(int width, int height);

    const std::string& scaleMode() const { return scaleMode_; }
    void setScaleMode(std::string mode) { scaleMode_ = std::move(mode); }
    const std::string& align() const { return align_; }
    void setAlign(std::string align) { align_ = std::move(align); }

private:
    int width_;
    int height_;
    std::string scaleMode_ = "showAll";
    std::string align_;
    RunLoop::Id frameHandler_;
};

}  // namespace platform
