/*
 * Swaps the bitmap or its smoothing and invalidates the object only when the value differs.
 */
#include "platform/display/Bitmap.h"

namespace platform {

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    if (data == bitmapData_) return;
    bitmapData_ = std::move(data);
    invalidate();
}

void Bitmap::setSmoothing(bool v) {
    if (v == smoothing_) return;
    smoothing_ = v;
    invalidate();
}

Rectangle Bitmap::contentBounds() const {
    // Without a bitmap the object has empty bounds.
    if (!bitmapData_) return {};
    return {0, 0, double(bitmapData_->width()), double(bitmapData_->height())};
}

}  // namespace platform
