/*
 * Finds the stage areas to draw again by walking the display tree and comparing each object with
 * the record left in it by the previous walk. collect starts a pass and visit recurses, appending
 * rectangles in stage coordinates to damage_; on the way back up, those added below an object are
 * spread by its filters and cut by its clip. visualBounds measures a subtree under a given matrix
 * with the same helpers but leaves the records alone. Passes and content stamps are numbered from
 * one shared counter.
 */
#include "platform/render/DamageTracker.h"

#include <functional>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/render/BitmapData.h"
#include "platform/render/LayerCache.h"

namespace platform {

namespace {

std::uint64_t nextStamp() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// An empty rectangle stays empty; otherwise a filter reach of 5 would turn nothing into an area 10
// wide.
Rectangle grown(const Rectangle& r, double dx, double dy) {
    if (r.isEmpty()) return r;
    return {r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy};
}

}  // namespace

const Rectangle& DamageTracker::stageBounds(const DisplayObject& o) {
    return o.record_.stageBounds;
}

std::uint64_t DamageTracker::contentStamp(const DisplayObject& o) {
    return o.record_.stamp;
}

// A setter change on an object without a mask does not count here: it moves touchedAt, not
// stampedAt.
bool DamageTracker::contentChangedAt(const DisplayObject& o, std::uint64_t collect) {
    return o.record_.stampedAt == collect;
}

// Created on first request and kept in the object's own record, hence the const_cast. Fetch it
// again after releaseCaches, which drops the record's hold on it.
LayerCache& DamageTracker::layerCache(const DisplayObject& o) {
    auto& layer = const_cast<DisplayObject&>(o).record_.layer;
    if (!layer) layer = std::make_shared<LayerCache>();
    return *layer;
}

void DamageTracker::releaseCaches(const DisplayObject& o) {
    const_cast<DisplayObject&>(o).record_.layer.reset();
    if (const Graphics* g = o.drawing()) g->releaseCaches();
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            releaseCaches(*child);
}

// Reaches add up because each filter works on the already spread result of the one before: 4 and 3
// give 7.
int DamageTracker::filterReachX(const DisplayObject& o) {
    int reach = 0;
    for (const auto& f : o.filters())
        reach += f->reachX();
    return reach;
}

int DamageTracker::filterReachY(const DisplayObject& o) {
    int reach = 0;
    for (const auto& f : o.filters())
        reach += f->reachY();
    return reach;
}

// Goes from the mask up through its ancestors, back down into the owner's coordinates, then to the
// target, so the two may sit in different branches. With plain shifts of 100 for the mask, 30 for
// the owner and 5 to the target, the result is 75. The object must have a mask.
Matrix DamageTracker::maskToTarget(const DisplayObject& o, const Matrix& toTarget) {
    return o.mask()->concatenatedMatrix().then(o.concatenatedMatrix().inverted()).then(toTarget);
}

Rectangle DamageTracker::contentBounds(const DisplayObject& o, const Matrix& m) {
    if (const Graphics* g = o.drawing(); g && !g->isEmpty()) return g->deviceBounds(m);
    const Rectangle local = o.contentBounds();
    if (local.isEmpty()) return {};
    return grown(m.transformBounds(local), 1, 1);  // the antialiased outline
}

// No value means unclipped, while an empty rectangle means that nothing shows; callers must keep
// the two apart.
std::optional<Rectangle> DamageTracker::clipOf(const DisplayObject& o, const Matrix& m) {
    std::optional<Rectangle> clip;
    if (o.scrollRect()) clip = grown(m.transformBounds(*o.scrollRect()), 1, 1);
    if (o.mask()) {
        const Rectangle shape = visualBounds(*o.mask(), maskToTarget(o, m));
        clip = clip ? clip->intersection(shape) : shape;
    }
    return clip;
}

// Filters come before the clip. Content from 0 to 20 with reach 5 and a clip from 0 to 10 ends as
// 0 to 10; clipping first would give -5 to 15.
Rectangle DamageTracker::finishBounds(const DisplayObject& o, const Matrix& m, Rectangle b) {
    b = grown(b, filterReachX(o), filterReachY(o));
    if (const auto clip = clipOf(o, m)) b = b.intersection(*clip);
    return b;
}

// The object's own visibility and mask role are not tested, only its children's, which lets clipOf
// measure a mask.
Rectangle DamageTracker::visualBounds(const DisplayObject& o, const Matrix& m) {
    Rectangle b = contentBounds(o, m);
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        for (const auto& child : c->children()) {
            if (!child->visible() || child->isMask()) continue;
            b = b.united(visualBounds(*child, child->contentToParent().then(m)));
        }
    }
    return finishBounds(o, m, b);
}

std::vector<Rectangle> DamageTracker::collect(Stage& stage) {
    collect_ = nextStamp();
    damage_ = stage.takeDamage();
    const bool stageChanged = stage.record_.changed;
    // The whole stage covers everything below, so the children are then visited as having a
    // changed ancestor: they refresh their records without adding damage.
    if (stageChanged) damage_.push_back({0, 0, double(stage.stageWidth()), double(stage.stageHeight())});
    stage.record_.changed = false;
    const Matrix m = stage.contentToParent();
    Rectangle all;
    for (const auto& child : stage.children())
        all = all.united(visit(*child, m, stageChanged));
    stage.record_.stageBounds = all;
    std::vector<Rectangle> out;
    out.swap(damage_);
    return out;
}

Rectangle DamageTracker::visit(DisplayObject& o, const Matrix& parentToStage, bool ancestorChanged) {
    DisplayObject::RenderRecord& rec = o.record_;
    const std::uint64_t version = o.contentVersion();
    const BitmapData* picture = o.picture().bitmap;
    const Graphics* drawing = o.drawing();
    const std::uint64_t drawingVersion = drawing ? drawing->version() : 0;
    // A mask's changes reach its owner only as the owner's own change.
    bool content = version != rec.contentVersion || picture != rec.picture ||
                   drawingVersion != rec.drawingVersion || (rec.changed && o.mask());
    // Kept because the flag is cleared below but still decides touchedAt at the end.
    const bool setterChanged = rec.changed;
    // The same bitmap changed in part: only that part needs drawing again.
    std::optional<IntRect> repainted;
    if (!rec.changed && version != rec.contentVersion && picture && picture == rec.picture) {
        const IntRect part = picture->changedSince(rec.contentVersion);
        if (!(part == picture->rect())) repainted = part;
    }
    bool own = rec.changed || (version != rec.contentVersion && !repainted);
    const bool grew = !own && drawingVersion != rec.drawingVersion;
    // The version last drawn, saved before the record is overwritten, since grownBounds measures
    // from it.
    const std::uint64_t drawnVersion = rec.drawingVersion;
    const bool changed = own || ancestorChanged;
    rec.changed = false;
    rec.contentVersion = version;
    rec.picture = picture;
    rec.drawingVersion = drawingVersion;

    Rectangle b;
    // Hidden since the last frame: nothing of it is drawn until it shows again.
    if (!o.visible() && !rec.stageBounds.isEmpty()) releaseCaches(o);
    if (o.visible() && !o.isMask()) {
        const Matrix m = o.contentToParent().then(parentToStage);
        b = contentBounds(o, m);
        // Entries before this index come from outside this subtree and must not be spread or
        // clipped by this object.
        const size_t inside = damage_.size();
        // A line being painted damages only its new segments (and what the filters spread them over).
        if (grew && !ancestorChanged) {
            if (const auto added = drawing->grownBounds(drawnVersion, m))
                damage_.push_back(*added);
            else
                own = true;
        }
        // Sampling reaches a pixel beyond the changed ones.
        if (repainted && !repainted->isEmpty() && !ancestorChanged)
            damage_.push_back(grown(m.transformBounds({double(repainted->x), double(repainted->y),
                                                       double(repainted->width), double(repainted->height)}),
                                    1, 1));
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o)) {
            std::size_t key = c->children().size();
            for (const auto& child : c->children()) {
                b = b.united(visit(*child, m, changed));
                content = content || child->record_.touchedAt == collect_;
                // The key depends on order and starts from the count, so removing or swapping
                // children renews the stamp even when no remaining child was touched.
                key = key * 1000003 ^ std::hash<const DisplayObject*>()(child.get());
            }
            content = content || key != rec.childrenKey;
            rec.childrenKey = key;
        }
        // A blur spreads a change inside over its reach, and nothing of it shows beyond the scroll
        // rectangle and the mask (a scene zooming inside a masked frame damages only the frame).
        if (damage_.size() > inside) {
            const int rx = filterReachX(o), ry = filterReachY(o);
            const std::optional<Rectangle> clip = clipOf(o, m);
            for (size_t i = inside; i < damage_.size(); ++i) {
                damage_[i] = grown(damage_[i], rx, ry);
                if (clip) damage_[i] = damage_[i].intersection(*clip);
            }
        }
        b = finishBounds(o, m, b);
    }
    // Old and new places together: a move from 0..10 to 50..60 damages 0..60, and a hidden object
    // damages just its old place. Added after the loop above because these bounds already include
    // filters and clip.
    if (own && !ancestorChanged) damage_.push_back(rec.stageBounds.united(b));
    rec.stageBounds = b;
    if (content) {
        rec.stamp = nextStamp();
        rec.stampedAt = collect_;
    }
    // Moving a child touches it but keeps its stamp, so its own content counts as unchanged; its
    // parent sees the touch and gets a new stamp, and so on upwards.
    if (content || setterChanged) rec.touchedAt = collect_;
    return b;
}

}  // namespace platform
