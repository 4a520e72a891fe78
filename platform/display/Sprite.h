#pragma once

#include <optional>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {

// A container with a vector drawing of its own (below its children) that takes pointer input, can
// show the hand cursor and can be dragged.
class Sprite : public DisplayObjectContainer {
public:
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    Graphics& graphics() { return graphics_; }
    const Graphics* drawing() const override { return &graphics_; }
    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitTestContent(const Point& p) const override { return graphics_.hitTest(p); }

    // Follows the pointer until stopDrag (see InputRouter::startDrag); needs the stage.
    void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
    void stopDrag();

private:
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
    Graphics graphics_{this};
};

}  // namespace platform
