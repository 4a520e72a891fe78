#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class DisplayObject;
class LayerCache;
class Stage;

// Finds what changed on the stage between two frames. Every object remembers what it covered on the
// stage when last drawn; an object that changed (a setter, new pixels of its bitmap, a new drawing,
// being added) damages what it covered before and what it covers now, its whole subtree included; a
// removed object damages what it covered. Damage inside a filtered object grows by the filter's reach.
//
// It also holds the one definition of what an object covers in target pixels (visual bounds): its
// drawing and its visible descendants, grown by its filters, cut by its scroll rectangle and mask.
class DamageTracker {
public:
    // Walks the stage's tree, updating what each object covers, and returns the areas that changed.
    std::vector<Rectangle> collect(Stage& stage);

    // What the object covers through the matrix (its own coordinates to target pixels).
    static Rectangle visualBounds(const DisplayObject& o, const Matrix& toTarget);
    // What the object's own drawing covers (children excluded).
    static Rectangle contentBounds(const DisplayObject& o, const Matrix& toTarget);
    // Bounds of the drawing and the children grown by the filters and cut by the clips.
    static Rectangle finishBounds(const DisplayObject& o, const Matrix& toTarget, Rectangle inner);
    // What the object's scroll rectangle and mask let through; none when it has neither.
    static std::optional<Rectangle> clipOf(const DisplayObject& o, const Matrix& toTarget);
    // The matrix from the object's mask's own coordinates to the target's pixels.
    static Matrix maskToTarget(const DisplayObject& o, const Matrix& toTarget);
    // Total reach of the object's filters, x and y.
    static int filterReachX(const DisplayObject& o);
    static int filterReachY(const DisplayObject& o);
    // What the object covered on the stage at the last collect.
    static const Rectangle& stageBounds(const DisplayObject& o);

    // Changes whenever what the object's subtree shows in its own coordinates changed (at a collect).
    static std::uint64_t contentStamp(const DisplayObject& o);
    // Whether the last collect, numbered by collectNumber, changed the content stamp.
    static bool contentChangedAt(const DisplayObject& o, std::uint64_t collect);
    // Drops what the renderer keeps for the subtree (layers, rasterised drawings), as it is not shown.
    static void releaseCaches(const DisplayObject& o);
    // The object's layer kept for the stage (made on first use).
    static LayerCache& layerCache(const DisplayObject& o);
    // The number of the last collect; stamps and collect numbers come from one sequence for all trackers.
    std::uint64_t collectNumber() const { return collect_; }

private:
    Rectangle visit(DisplayObject& o, const Matrix& parentToStage, bool ancestorChanged);

    std::vector<Rectangle> damage_;
    std::uint64_t collect_ = 0;
};

}  // namespace platform
