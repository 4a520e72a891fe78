#include "platform/display/Stage.h"

#include "platform/core/Runtime.h"

namespace platform {

Stage::Stage(int width, int height) : width_(width), height_(height) {
    setName("stage");
    frameHandler_ = Runtime::current().loop().addFrameHandler([] { DisplayObject::broadcastEnterFrame(); });
}

Stage::~Stage() {
    if (Runtime* rt = Runtime::currentOrNull()) rt->loop().removeFrameHandler(frameHandler_);
}

void Stage::setSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    invalidate();
    dispatchEvent(Event(Event::RESIZE));
}

}  // namespace platform
