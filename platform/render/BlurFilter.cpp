/*
 * Hands the same amounts and pass count to BoxBlur for the reach and for the blur, so they agree.
 */
#include "platform/render/BlurFilter.h"

#include "platform/render/BoxBlur.h"

namespace platform {

int BlurFilter::reachX() const {
    return BoxBlur::reach(blurX_, quality_);
}
int BlurFilter::reachY() const {
    return BoxBlur::reach(blurY_, quality_);
}
void BlurFilter::apply(BitmapData& layer) const {
    BoxBlur::apply(layer, blurX_, blurY_, quality_);
}

}  // namespace platform
