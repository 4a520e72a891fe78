#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/render/BitmapData.h"

namespace platform {

// Shows a bitmap at its origin, one unit per pixel. The bitmap is shared: changes to its pixels show
// at the next frame. Its whole rectangle counts for bounds, hits and masks, whatever the alpha.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr, bool smoothing = false)
        : bitmapData_(std::move(bitmapData)), smoothing_(smoothing) {}

    const std::shared_ptr<BitmapData>& bitmapData() const { return bitmapData_; }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    // Bilinear sampling when scaled or rotated; nearest otherwise.
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v);

    Rectangle contentBounds() const override;
    Picture picture() const override { return {bitmapData_.get(), smoothing_}; }
    std::uint64_t contentVersion() const override { return bitmapData_ ? bitmapData_->version() : 0; }

private:
    std::shared_ptr<BitmapData> bitmapData_;
    bool smoothing_;
};

}  // namespace platform
