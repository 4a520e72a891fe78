#include "platform/render/CpuRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/render/BitmapBlitter.h"
#include "platform/render/CoverageMask.h"
#include "platform/render/LayerCache.h"
#include "platform/render/PixelRows.h"
#include "platform/render/PixelTransform.h"
#include "platform/render/PolygonRasterizer.h"

namespace platform {

namespace {

// How far beyond the root target vector drawings are rasterised: enough for filters to find what
// lies just outside, while a huge drawing never makes a huge bitmap.
constexpr int kLimitMargin = 256;
// More changed areas than this are drawn as one.
constexpr size_t kMaxAreas = 8;

const std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

// A rectangle in target pixels with its edges on the nearest pixel edges (a clip that cuts pixels
// in halves would draw them twice, once on either side).
IntRect rounded(const Rectangle& r) {
    // The edges are rounded, not the size, so rectangles that share an edge still meet. From 10.4
    // to 20.6 gives 10 to 21, a width of 11, though the width of 10.2 alone would round to 10.
    const double l = std::round(r.x), t = std::round(r.y), rt = std::round(r.right()),
                 b = std::round(r.bottom());
    return IntRect::covering({l, t, rt - l, b - t});
}

// The rectangle under an axis-aligned matrix when its sides fall on pixel edges, where shapes cover
// their pixels wholly or not at all.
std::optional<IntRect> onPixelEdges(const Rectangle& r, const Matrix& m) {
    if (m.b != 0 || m.c != 0) return std::nullopt;
    const Rectangle d = m.transformBounds(r);
    const double l = d.x, t = d.y, rt = d.right(), b = d.bottom();
    constexpr double kLimit = 1 << 28;
    if (!(std::fabs(l) < kLimit && std::fabs(t) < kLimit && std::fabs(rt) < kLimit &&
          std::fabs(b) < kLimit) ||
        l != std::floor(l) || t != std::floor(t) || rt != std::floor(rt) || b != std::floor(b))
        return std::nullopt;
    return IntRect{static_cast<int>(l), static_cast<int>(t), static_cast<int>(rt - l),
                   static_cast<int>(b - t)};
}

// The pixels a rectangle under an axis-aligned matrix covers wholly: its inside cut to pixel edges.
std::optional<IntRect> wholePixels(const Rectangle& r, const Matrix& m) {
    if (m.b != 0 || m.c != 0) return std::nullopt;
    const Rectangle d = m.transformBounds(r);
    constexpr double kLimit = 1 << 28;
    const double l = std::ceil(d.x), t = std::ceil(d.y), rt = std::floor(d.right()),
                 b = std::floor(d.bottom());
    if (!(std::fabs(l) < kLimit && std::fabs(t) < kLimit && std::fabs(rt) < kLimit && std::fabs(b) < kLimit))
        return std::nullopt;
    if (rt <= l || b <= t) return IntRect{};
    return IntRect{static_cast<int>(l), static_cast<int>(t), static_cast<int>(rt - l),
                   static_cast<int>(b - t)};
}

// The parts of an area outside a rectangle within it, as up to four rectangles.
std::vector<IntRect> around(const IntRect& area, const IntRect& inner) {
    std::vector<IntRect> parts;
    for (const IntRect& r : {IntRect{area.x, area.y, area.width, inner.y - area.y},
                             IntRect{area.x, inner.bottom(), area.width, area.bottom() - inner.bottom()},
                             IntRect{area.x, inner.y, inner.x - area.x, inner.height},
                             IntRect{inner.right(), inner.y, area.right() - inner.right(), inner.height}})
        if (!r.isEmpty()) parts.push_back(r);
    return parts;
}

std::vector<Point> corners(const Rectangle& r, const Matrix& m) {
    return {m.transform({r.x, r.y}), m.transform({r.right(), r.y}), m.transform({r.right(), r.bottom()}),
            m.transform({r.x, r.bottom()})};
}

// The rectangle's shape under the matrix, opaque white, over the target within clip.
void fillShape(BitmapData& target, const IntRect& clip, const Rectangle& r, const Matrix& m) {
    const std::vector<PolygonRasterizer::Contour> contours{corners(r, m)};
    // The mask is cut to the visible part before it is filled, so a huge shape allocates no more
    // than the target's size.
    CoverageMask mask(PolygonRasterizer::area(contours).intersection(clip).intersection(target.rect()));
    if (mask.area().isEmpty()) return;
    PolygonRasterizer::fill(mask, contours);
    mask.paint(target, 0, 0, mask.area(), kOpaqueWhite);
}

// Draws a tree into one target. In mask mode everything counts by its shape, at full opacity.
// In a frame of the stage (collect is the damage tracker's collect number, 0 off-screen), layers whose
// content is unchanged since the last frame are composed whole once and then kept (LayerCache).
class Painter {
public:
    Painter(BitmapData& target, const IntRect& root, bool stageRecords, Point recordOffset, bool maskMode,
            std::uint64_t collect = 0)
        : target_(target),
          root_(root),
          limit_(root.grown(kLimitMargin, kLimitMargin)),
          stageRecords_(stageRecords),
          recordOffset_(recordOffset),
          maskMode_(maskMode),
          collect_(collect) {}

    void paint(const DisplayObject& o, const Matrix& parentToTarget, const ColorTransform& inherited,
               const IntRect& clip) {
        if (!o.visible() || o.isMask()) return;
        const Matrix m = o.contentToParent().then(parentToTarget);
        const Rectangle bounds = boundsOf(o, m);
        if (IntRect::covering(bounds).intersection(clip).isEmpty()) return;
        const ColorTransform own = o.colorTransform().then(ColorTransform::alpha(o.alpha()));
        const ColorTransform ct = maskMode_ ? ColorTransform{} : own.then(inherited);
        if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
        IntRect c = clip;
        bool rotatedScroll = false;
        if (o.scrollRect()) {
            if (m.b == 0 && m.c == 0)
                c = c.intersection(rounded(m.transformBounds(*o.scrollRect())));
            else
                rotatedScroll = true;
        }
        if (c.isEmpty()) return;
        const auto maskShape = maskMode_ || !o.mask() ? std::nullopt : rectangleOfMask(o, m);
        std::optional<IntRect> maskRect;
        if (maskShape)
            maskRect =
                maskShape->first.isEmpty() ? IntRect{} : onPixelEdges(maskShape->first, maskShape->second);
        const bool otherLayer =
            !maskMode_ && (!o.filters().empty() || rotatedScroll || groupOpacity(o, own.alphaMultiplier));
        const bool straight = !otherLayer && ct.isIdentity() && !hasOwnContent(o);
        // A rectangular mask is a clip; drawn straight into the target, the group shows the same as
        // composed alone as long as an opaque part of it covers the clip first.
        if (maskRect && straight) {
            const IntRect inside = c.intersection(*maskRect);
            if (inside.isEmpty()) return;
            if (childCovers(o, m, inside)) {
                paintContents(o, m, ct, inside);
                return;
            }
        }
        // Off pixel edges (a scaled frame at a fractional place) the rectangle still covers the pixels
        // wholly inside it, which take the clip's way; only those its edges cut are composed with the
        // mask. Content that stays is better kept as a whole layer.
        if (maskShape && !maskRect && straight && (!collect_ || DamageTracker::contentChangedAt(o, collect_)))
            if (const auto whole = wholePixels(maskShape->first, maskShape->second)) {
                const IntRect inside = c.intersection(*whole);
                if (!inside.isEmpty() && childCovers(o, m, inside)) {
                    paintContents(o, m, ct, inside);
                    for (const IntRect& edge : around(c, inside))
                        paintLayer(o, m, ct, edge, bounds, false, std::nullopt);
                    return;
                }
            }
        if (otherLayer || (!maskMode_ && o.mask()))
            paintLayer(o, m, ct, c, bounds, rotatedScroll, maskRect);
        else
            paintContents(o, m, ct, c);
    }

    // The object's drawing and its children, the object's own settings left out. What an opaque child
    // hides in the clip is not drawn.
    void paintContents(const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                       const IntRect& clip) {
        const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o);
        size_t first = 0;
        bool hidden = false;
        if (c && ct.isIdentity())
            for (size_t i = c->children().size(); i-- > 0 && !hidden;)
                if (covers(*c->children()[i], m, clip, 0)) {
                    first = i;
                    hidden = true;
                }
        if (!hidden) drawOwn(o, m, ct, clip);
        if (c)
            for (size_t i = first; i < c->children().size(); ++i)
                paint(*c->children()[i], m, ct, clip);
    }

    // Whether the object, drawn straight into a frame at full opacity, replaces every pixel of the clip:
    // an opaque picture without rotation whose fully covered pixels hold the clip, or a container with
    // such a descendant (a few levels down).
    bool covers(const DisplayObject& o, const Matrix& parentToTarget, const IntRect& clip, int depth) const {
        // Off-screen pictures have no recorded bounds to tell it cheaply.
        if (!stageRecords_ || maskMode_ || !o.visible() || o.isMask() || !o.filters().empty() || o.mask() ||
            o.scrollRect() || o.alpha() < 1 || !o.colorTransform().isIdentity())
            return false;
        const Matrix m = o.contentToParent().then(parentToTarget);
        if (!contains(IntRect::covering(boundsOf(o, m)), clip)) return false;
        if (const DisplayObject::Picture picture = o.picture(); picture.bitmap) {
            const BitmapData& data = *picture.bitmap;
            if (m.b != 0 || m.c != 0 || data.isEmpty() || !data.isOpaque()) return false;
            // Pixels wholly inside the picture: sampled at full coverage, whatever the sampling.
            const double x0 = m.tx, x1 = m.tx + m.a * data.width(), y0 = m.ty,
                         y1 = m.ty + m.d * data.height();
            const Rectangle inside{std::ceil(std::min(x0, x1)), std::ceil(std::min(y0, y1)), 0, 0};
            const IntRect full{static_cast<int>(inside.x), static_cast<int>(inside.y),
                               static_cast<int>(std::floor(std::max(x0, x1)) - inside.x),
                               static_cast<int>(std::floor(std::max(y0, y1)) - inside.y)};
            return contains(full, clip);
        }
        if (const Graphics* g = o.drawing(); g && !g->isEmpty()) {
            const auto rect = g->plainRectangle(false);
            const auto pixels = rect ? onPixelEdges(rect->first, m) : std::nullopt;
            if (pixels && pixel::alpha(rect->second) == 255 && contains(*pixels, clip)) return true;
        }
        return depth < 3 && childCovers(o, m, clip, depth + 1);
    }

    bool childCovers(const DisplayObject& o, const Matrix& m, const IntRect& clip, int depth = 0) const {
        const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o);
        if (!c) return false;
        for (size_t i = c->children().size(); i-- > 0;)
            if (covers(*c->children()[i], m, clip, depth)) return true;
        return false;
    }

    static bool hasOwnContent(const DisplayObject& o) {
        const Graphics* g = o.drawing();
        return o.picture().bitmap || (g && !g->isEmpty());
    }

    // The object's mask when it is a rectangle: a bitmap (by its rectangle) or a plain rectangle drawing,
    // without children; its rectangle in its own coordinates (empty when it shows nothing) and the
    // matrix from there to the target.
    static std::optional<std::pair<Rectangle, Matrix>> rectangleOfMask(const DisplayObject& o,
                                                                       const Matrix& m) {
        const DisplayObject& mask = *o.mask();
        if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&mask))
            for (const auto& child : c->children())
                if (child->visible() && !child->isMask()) return std::nullopt;
        const Matrix toTarget = DamageTracker::maskToTarget(o, m);
        if (const BitmapData* b = mask.picture().bitmap)
            return std::pair{
                b->isEmpty() ? Rectangle{} : Rectangle{0, 0, double(b->width()), double(b->height())},
                toTarget};
        const Graphics* g = mask.drawing();
        if (!g || g->isEmpty()) return std::pair{Rectangle{}, toTarget};
        const auto rect = g->plainRectangle(true);
        return rect ? std::optional(std::pair{rect->first, toTarget}) : std::nullopt;
    }

    static bool contains(const IntRect& outer, const IntRect& inner) {
        return !outer.isEmpty() && outer.intersection(inner) == inner;
    }

private:
    Rectangle boundsOf(const DisplayObject& o, const Matrix& m) const {
        if (!stageRecords_) return DamageTracker::visualBounds(o, m);
        // In a layer whose corner is at stage (100, 50), an object recorded at x 120 is found at x
        // 20.
        const Rectangle& r = DamageTracker::stageBounds(o);
        return {r.x - recordOffset_.x, r.y - recordOffset_.y, r.width, r.height};
    }

    // A container below full opacity whose parts could overlap is composed alone, then faded.
    static bool groupOpacity(const DisplayObject& o, double alpha) {
        // Counts the container's own drawing and its shown children, and stops at the second. A
        // single part has nothing to overlap, so it can take the opacity directly without the cost
        // of a layer.
        if (alpha >= 1) return false;
        const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o);
        if (!c) return false;
        int parts = o.drawing() && !o.drawing()->isEmpty() ? 1 : 0;
        for (const auto& child : c->children())
            if (child->visible() && !child->isMask() && ++parts > 1) return true;
        return false;
    }

    void drawOwn(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const IntRect& clip) {
        if (const DisplayObject::Picture picture = o.picture(); picture.bitmap) {
            const BitmapData& data = *picture.bitmap;
            if (data.isEmpty()) return;
            IntRect area;
            if (maskMode_)
                fillShape(target_, clip, {0, 0, double(data.width()), double(data.height())}, m);
            else if (const BitmapData* kept = keptPicture(o, data, m, ct, picture.smoothing, area))
                BitmapBlitter::draw(target_, clip, *kept, Matrix::translation(area.x, area.y), {}, false);
            else
                BitmapBlitter::draw(target_, clip, data, m, PixelTransform(ct), picture.smoothing);
            return;
        }
        const Graphics* g = o.drawing();
        if (!g || g->isEmpty()) return;
        if (const auto rect = g->plainRectangle(maskMode_))
            if (const auto pixels = onPixelEdges(rect->first, m)) {
                const IntRect area = pixels->intersection(clip).intersection(target_.rect());
                if (area.isEmpty()) return;
                const std::uint32_t colour = PixelTransform(ct).apply(rect->second);
                std::uint32_t* base = target_.pixelsForWriting(area);
                for (int y = area.y; y < area.bottom(); ++y)
                    PixelRows::blendColour(base + static_cast<size_t>(y) * target_.width() + area.x,
                                           area.width, colour);
                return;
            }
        const Graphics::Raster& r = g->rasterize(m, limit_, maskMode_);
        const Matrix at = Matrix::translation(std::floor(m.tx) + r.area.x, std::floor(m.ty) + r.area.y);
        BitmapBlitter::draw(target_, clip, r.pixels, at, PixelTransform(ct), false);
    }

    // A picture scaled with smoothing is sampled again wherever what lies over it changes. Shown in a
    // later frame through the same transform, it is kept as drawn over nothing, over its area (target
    // pixels): put over the target, that gives what drawing it there gives, as a scale's samples follow
    // from target places that a shift by whole pixels leaves exact. Until then only its key is noted,
    // so a picture on the move costs nothing more.
    const BitmapData* keptPicture(const DisplayObject& o, const BitmapData& data, const Matrix& m,
                                  const ColorTransform& ct, bool smoothing, IntRect& area) {
        const bool scaled = m.b == 0 && m.c == 0 && !(m.a == 1 && m.d == 1);
        if (!collect_ || !smoothing || !scaled || !ct.isIdentity() || !o.filters().empty() || o.mask() ||
            o.scrollRect())
            return nullptr;
        LayerCache& cache = DamageTracker::layerCache(o);
        LayerCache::Key key{m, DamageTracker::contentStamp(o), {}, std::nullopt, true};
        if (const BitmapData* kept = cache.find(key, area); kept && !kept->isEmpty()) return kept;
        if (!cache.seenBefore(key, collect_)) return nullptr;
        const IntRect whole =
            IntRect::covering(boundsOf(o, m)).intersection(root_).intersection(target_.rect());
        if (whole.isEmpty()) return nullptr;
        BitmapData drawn(whole.width, whole.height);
        BitmapBlitter::draw(drawn, drawn.rect(), data, m.then(Matrix::translation(-whole.x, -whole.y)), {},
                            true);
        area = whole;
        return &cache.store(std::move(key), whole, std::move(drawn));
    }

    // maskRect: the mask when it is a rectangle on pixel edges.
    void paintLayer(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const IntRect& clip,
                    const Rectangle& bounds, bool rotatedScroll, const std::optional<IntRect>& maskRect) {
        const int rx = DamageTracker::filterReachX(o), ry = DamageTracker::filterReachY(o);
        // What a redraw of the whole root target composes; of it, only what can reach the clip through
        // the filters is needed. Without filters nothing outside a rectangular mask counts.
        IntRect whole = IntRect::covering(bounds).intersection(root_.grown(rx, ry));
        if (maskRect && o.filters().empty()) whole = whole.intersection(*maskRect);
        const IntRect needed = whole.intersection(clip.grown(rx, ry));
        if (needed.isEmpty()) return;
        const PixelTransform t(ct);
        if (!collect_) {
            BitmapBlitter::draw(target_, clip, composeLayer(o, m, needed, rotatedScroll, maskRect),
                                Matrix::translation(needed.x, needed.y), t, false);
            return;
        }
        LayerCache& cache = DamageTracker::layerCache(o);
        LayerCache::Key key{m, DamageTracker::contentStamp(o), o.filters(), o.scrollRect()};
        IntRect area;
        if (const BitmapData* kept = cache.find(key, area)) {
            BitmapBlitter::draw(target_, clip, *kept, Matrix::translation(area.x, area.y), t, false);
            return;
        }
        // Content that changes from frame to frame is composed only where needed, and not kept.
        if (!(needed == whole) && DamageTracker::contentChangedAt(o, collect_)) {
            cache.clear();
            BitmapBlitter::draw(target_, clip, composeLayer(o, m, needed, rotatedScroll, maskRect),
                                Matrix::translation(needed.x, needed.y), t, false);
            return;
        }
        const BitmapData& kept =
            cache.store(std::move(key), whole, composeLayer(o, m, whole, rotatedScroll, maskRect));
        BitmapBlitter::draw(target_, clip, kept, Matrix::translation(whole.x, whole.y), t, false);
    }

    // The object alone in a layer of the area (target pixels), its filters and mask applied.
    BitmapData composeLayer(const DisplayObject& o, const Matrix& m, const IntRect& area, bool rotatedScroll,
                            const std::optional<IntRect>& maskRect) {
        BitmapData layer(area.width, area.height);
        const Matrix shift = Matrix::translation(-area.x, -area.y);
        const Matrix inLayer = m.then(shift);
        const IntRect layerRoot = root_.translated(-area.x, -area.y);
        Painter(layer, layerRoot, stageRecords_, recordOffset_ + Point{double(area.x), double(area.y)}, false,
                collect_)
            .paintContents(o, inLayer, {}, layer.rect());
        for (const auto& filter : o.filters())
            filter->apply(layer);
        if (maskRect) {
            // The mask covers its rectangle wholly and nothing else.
            const IntRect kept = maskRect->translated(-area.x, -area.y).intersection(layer.rect());
            layer.fillRect({0, 0, layer.width(), kept.y}, 0);
            layer.fillRect({0, kept.bottom(), layer.width(), layer.height() - kept.bottom()}, 0);
            layer.fillRect({0, kept.y, kept.x, kept.height}, 0);
            layer.fillRect({kept.right(), kept.y, layer.width() - kept.right(), kept.height}, 0);
            if (kept.isEmpty()) layer.fill(0);
        }
        if ((o.mask() && !maskRect) || rotatedScroll) {
            BitmapData coverage(area.width, area.height);
            if (o.mask() && !maskRect) {
                Painter(coverage, layerRoot, false, {}, true)
                    .paintContents(*o.mask(), DamageTracker::maskToTarget(o, m).then(shift), {},
                                   coverage.rect());
                layer.multiplyAlpha(coverage);
            }
            if (rotatedScroll) {
                coverage.fill(0);
                fillShape(coverage, coverage.rect(), *o.scrollRect(), inLayer);
                layer.multiplyAlpha(coverage);
            }
        }
        return layer;
    }

    BitmapData& target_;
    IntRect root_;
    IntRect limit_;
    bool stageRecords_;
    Point recordOffset_;
    bool maskMode_;
    std::uint64_t collect_;
};

}  // namespace

// Cuts the rectangles to the frame, drops empty ones and joins those that overlap or touch, so
// shared pixels aren't painted several times.
std::vector<IntRect> CpuRenderer::merge(std::vector<IntRect> rects, const IntRect& frame) {
    for (auto& r : rects)
        r = r.intersection(frame);
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const IntRect& r) { return r.isEmpty(); }),
                rects.end());
    // A joined rectangle may now reach one that was already compared, so the scan starts over
    // after each join. It ends because each join removes an entry. Growing by 1 makes 0..10 and
    // 10..20 meet, while 0..10 and 11..20 stay apart.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (!rects[i].grown(1, 1).intersection(rects[j]).isEmpty()) {
                    rects[i] = rects[i].united(rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    if (rects.size() > kMaxAreas) {
        IntRect all;
        for (const auto& r : rects)
            all = all.united(r);
        rects = {all};
    }
    return rects;
}

std::vector<IntRect> CpuRenderer::render(Stage& stage) {
    const int w = std::max(stage.stageWidth(), 0), h = std::max(stage.stageHeight(), 0);
    if (frame_.width() != w || frame_.height() != h) {
        frame_ = BitmapData(w, h);
        full_ = true;
    }
    const std::vector<Rectangle> damage = tracker_.collect(stage);
    std::vector<IntRect> areas;
    if (full_) {
        areas = {frame_.rect()};
        full_ = false;
    } else {
        for (const Rectangle& d : damage)
            areas.push_back(IntRect::covering(d).grown(1, 1));
        areas = merge(std::move(areas), frame_.rect());
    }
    const std::uint32_t background = 0xFF000000 | stage.backgroundColor();
    for (const IntRect& area : areas) {
        Painter painter(frame_, frame_.rect(), true, {}, false, tracker_.collectNumber());
        if (!painter.covers(stage, {}, area, 0)) frame_.fillRect(area, background);
        painter.paint(stage, {}, {}, area);
    }
    return areas;
}

void CpuRenderer::draw(BitmapData& target, const DisplayObject& source, const DrawOptions& options) {
    IntRect clip = target.rect();
    if (options.clip) clip = clip.intersection(IntRect::covering(*options.clip));
    if (clip.isEmpty()) return;
    Painter(target, target.rect(), false, {}, false)
        .paintContents(source, options.matrix, options.colorTransform, clip);
}

}  // namespace platform
