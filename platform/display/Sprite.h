#pragma once

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

// A container that takes pointer input and can show the hand cursor.
class Sprite : public DisplayObjectContainer {
public:
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

private:
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
};

}  // namespace platform
