/*
 * Tests whether a point lies on an object, and finds which object under it takes input, by walking
 * down the display tree. The point travels in two forms: the local one goes through one inverse
 * matrix per level, while the global one stays unchanged so that a mask elsewhere in the tree can
 * be tested through its own full matrix. One walk gives a plain yes or no; the other searches
 * children from last to first and uses the first walk for subtrees that cannot supply a target.
 */
#include "platform/display/HitTester.h"

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

namespace {

Point toChild(const DisplayObject& child, const Point& parentPoint) {
    return child.contentToParent().inverted().transform(parentPoint);
}

bool hitsLocal(const DisplayObject& o, const Point& global, const Point& local, bool asMask);

// Whether the point passes the object's scroll rectangle and mask.
bool insideClips(const DisplayObject& o, const Point& global, const Point& local) {
    if (o.scrollRect() && !o.scrollRect()->contains(local.x, local.y)) return false;
    // The mask is tested with asMask set, since hitsLocal would otherwise refuse it for being a
    // mask and nothing under it could be hit.
    if (const auto& mask = o.mask()) {
        const Point inMask = mask->concatenatedMatrix().inverted().transform(global);
        if (!hitsLocal(*mask, global, inMask, true)) return false;
    }
    return true;
}

bool hitsLocal(const DisplayObject& o, const Point& global, const Point& local, bool asMask) {
    if (!asMask && (!o.visible() || o.isMask())) return false;
    if (!insideClips(o, global, local)) return false;
    if (o.hitTestContent(local)) return true;
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&o);
    if (!container || !container->hitTestChildren()) return false;
    for (const auto& child : container->children())
        if (hitsLocal(*child, global, toChild(*child, local), false)) return true;
    return false;
}

// A null target with hit set means something was struck but nothing has taken it yet, so an
// ancestor may still claim it.
struct Pick {
    DisplayObject* target = nullptr;
    bool hit = false;
};

Pick pickLocal(DisplayObject& o, const Point& global, const Point& local) {
    if (!o.visible() || o.isMask() || !insideClips(o, global, local)) return {};
    bool hit = false;
    auto* container = dynamic_cast<DisplayObjectContainer*>(&o);
    if (container && container->hitTestChildren()) {
        const auto& kids = container->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            DisplayObject& child = **it;
            const Point childPoint = toChild(child, local);
            // Such a child is tested as one shape, and a hit ends the search: lower siblings are
            // covered by it.
            if (!container->mouseChildren() || !child.isInteractive()) {
                if (hitsLocal(child, global, childPoint, false)) {
                    hit = true;  // the container's own
                    break;
                }
                continue;
            }
            const Pick p = pickLocal(child, global, childPoint);
            if (p.target) return p;
            hit = hit || p.hit;  // refused: look beneath it
        }
    }
    if (!hit) hit = o.hitTestContent(local);
    if (hit && o.isInteractive() && o.mouseEnabled()) return {&o, true};
    return {nullptr, hit};
}

}  // namespace

bool HitTester::hits(const DisplayObject& object, const Point& global) {
    return hitsLocal(object, global, object.concatenatedMatrix().inverted().transform(global), false);
}

bool HitTester::hitsFromParent(const DisplayObject& object, const Point& parentPoint, const Point& global) {
    return hitsLocal(object, global, toChild(object, parentPoint), true);
}

DisplayObject* HitTester::pick(DisplayObject& root, const Point& global) {
    return pickLocal(root, global, root.concatenatedMatrix().inverted().transform(global)).target;
}

}  // namespace platform
