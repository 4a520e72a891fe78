#pragma once

#include "platform/render/BitmapData.h"

namespace platform {

// An effect on the picture of a display object, applied to the object drawn alone into a layer in
// target pixels, before the object's opacity and colour transform. A filter never scales with the
// object: its amounts are target pixels.
class Filter {
public:
    virtual ~Filter() = default;
    // How many pixels the output reaches beyond the input on each side.
    virtual int reachX() const = 0;
    virtual int reachY() const = 0;
    virtual void apply(BitmapData& layer) const = 0;
};

}  // namespace platform
