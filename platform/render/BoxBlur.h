#pragma once

#include "platform/render/BitmapData.h"
#include "platform/render/CoverageMask.h"

namespace platform {

// A box blur applied 1 to 3 times (three passes come close to a Gaussian). An amount of b pixels is a
// box b + 1 pixels wide: b / 2 on each side, the outermost pixels weighted by the fraction, so that
// amounts between whole numbers blur by amounts between. Premultiplied pixels blur without dark fringes.
class BoxBlur {
public:
    static constexpr int kMaxPasses = 3;

    // How many pixels beyond its source the blur reaches on each side along one axis.
    static int reach(double amount, int passes);
    // Blurs the whole bitmap in place; what lies beyond its edges counts as transparent.
    static void apply(BitmapData& bitmap, double blurX, double blurY, int passes);
    // The same for a coverage mask (one channel, a quarter of the work); what lies beyond its area
    // counts as uncovered. A part of a picture blurs exactly like the whole picture wherever it lies
    // at least the reach (passes times the box's half width, see reach) inside the part.
    static void apply(CoverageMask& mask, double blurX, double blurY, int passes);
};

}  // namespace platform
