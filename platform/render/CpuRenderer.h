#pragma once

#include <vector>

#include "platform/render/BitmapData.h"
#include "platform/render/DamageTracker.h"
#include "platform/render/DrawOptions.h"
#include "platform/render/Renderer.h"

namespace platform {

class DisplayObject;

// The reference renderer, on the CPU in whole-number pixel arithmetic, so the same tree gives the same
// pixels everywhere. It keeps the stage's picture in an opaque frame and draws again only the areas
// that changed (DamageTracker). Objects are drawn straight into their target unless they must be
// composed alone first, into a layer: filters, a mask, a rotated scroll rectangle, or an opacity
// below 1 on a container with more than one thing to show (group opacity: its parts do not show
// through each other). Off-screen pictures of subtrees (draw) take the same path.
class CpuRenderer : public Renderer {
public:
    std::vector<IntRect> render(Stage& stage) override;
    // Makes the next render draw the whole frame.
    void invalidateAll() { full_ = true; }
    // The stage's picture as last rendered.
    const BitmapData& frame() const { return frame_; }

    // Draws the object's subtree into the target as the object stands in its own coordinates: its own
    // transform, opacity, colour transform, filters, mask and scroll rectangle are left out (those of
    // its descendants apply). options.matrix maps the object's coordinates to the target's pixels.
    static void draw(BitmapData& target, const DisplayObject& source, const DrawOptions& options = {});

private:
    static std::vector<IntRect> merge(std::vector<IntRect> rects, const IntRect& frame);

    BitmapData frame_;
    DamageTracker tracker_;
    bool full_ = true;
};

}  // namespace platform
