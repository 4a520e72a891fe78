#pragma once

#include "platform/geom/Point.h"

namespace platform {

class DisplayObject;

// Hit tests on the display tree, in the coordinates of the tree's root.
//
// A point hits an object when it lies on what the object or a descendant draws (a bitmap's rectangle,
// a drawing's fills, lines and triangles), inside every scroll rectangle and mask on the way.
// Invisible objects and masks draw nothing.
//
// The pointer's target is the topmost object under the point that takes input (an interactive object
// with mouseEnabled, not inside a container with mouseChildren off). A hit on something that cannot
// take input (a shape, a bitmap, the children of a container with mouseChildren off) belongs to its
// container. An object that refuses input lets the point through to what lies beneath it: its lower
// siblings, then its parent, which counts as hit.
class HitTester {
public:
    static bool hits(const DisplayObject& object, const Point& global);
    // The same with the point also given in the coordinates the object is placed in, the object's own
    // visibility left aside: a button's hit state, which the button places and never shows.
    static bool hitsFromParent(const DisplayObject& object, const Point& parentPoint, const Point& global);
    // The target under the point, or null when nothing under it takes input.
    static DisplayObject* pick(DisplayObject& root, const Point& global);
};

}  // namespace platform
