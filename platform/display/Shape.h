#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

// A display object that shows a vector drawing and nothing else; it takes no pointer input itself (a
// hit on it goes to its nearest ancestor that takes input).
class Shape : public DisplayObject {
public:
    Graphics& graphics() { return graphics_; }
    const Graphics* drawing() const override { return &graphics_; }
    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitTestContent(const Point& p) const override { return graphics_.hitTest(p); }

private:
    Graphics graphics_{this};
};

}  // namespace platform
