#pragma once

#include "platform/render/Filter.h"

namespace platform {

// A box blur of blurX by blurY target pixels; quality is the number of passes, 1 to 3.
class BlurFilter : public Filter {
public:
    explicit BlurFilter(double blurX = 4, double blurY = 4, int quality = 1)
        : blurX_(blurX), blurY_(blurY), quality_(quality) {}

    double blurX() const { return blurX_; }
    double blurY() const { return blurY_; }
    int quality() const { return quality_; }

    int reachX() const override;
    int reachY() const override;
    void apply(BitmapData& layer) const override;

private:
    double blurX_, blurY_;
    int quality_;
};

}  // namespace platform
