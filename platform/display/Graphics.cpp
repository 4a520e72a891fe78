/*
 * Records drawing calls as a list of fills, strokes and triangles in the drawing's own
 * coordinates, and turns them into pixels on request. Each visible change raises a version;
 * changes other than a line growing by a segment raise a structure count as well. With these two
 * numbers rasterize chooses between reusing a kept raster, adding just the new segments to it, and
 * drawing it all again. Bounds and hit tests read the same list. The caches are filled from const
 * methods, so even reading a drawing changes its state.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/render/Pixel.h"
#include "platform/render/PixelTransform.h"
#include "platform/render/PolygonRasterizer.h"
#include "platform/render/StrokeRasterizer.h"
#include "platform/render/TriangleRasterizer.h"

namespace platform {

namespace {

// The least room left around a growing line's pixels, so that it does not move with every segment.
constexpr int kGrowSlack = 64;

// Any high byte in rgb is dropped before the alpha goes in. An opacity of 0.5 gives 127.5, which
// rounds to 128.
std::uint32_t premultiplied(std::uint32_t rgb, double alpha) {
    const auto a = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return pixel::fromArgb((a << 24) | (rgb & 0xFFFFFF));
}

// The square root of the area scale, one factor for all directions: scaling by 4 across and 1 down
// gives 2. Rotation does not alter it, and mirroring does not make it negative.
double lineScale(const Matrix& m) {
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

// A line's width in target pixels, and how strongly it covers: lines thinner than a pixel are drawn a
// pixel wide and fainter.
struct DeviceLine {
    double width;
    // From 0 to 255: the opacity, lowered for lines thinner than a pixel.
    std::uint8_t strength;
};

// A line of thickness 0.5 under a scale of 0.5 would be 0.25 pixels wide; at full opacity it
// becomes 1 pixel wide with strength 64. A hairline is set to a width of 1 before that test, so it
// keeps its full opacity at any scale.
DeviceLine deviceLine(double thickness, bool scaled, const Matrix& m, double alpha) {
    double w = scaled ? thickness * lineScale(m) : thickness;
    double strength = std::clamp(alpha, 0.0, 1.0);
    if (thickness == 0) w = 1;  // a hairline
    if (w < 1) {
        strength *= w;
        w = 1;
    }
    return {w, static_cast<std::uint8_t>(std::lround(strength * 255))};
}

// Corners enough to keep a circle of the radius within 0.02 units of round.
int circleSegments(double radius) {
    // Written as a negation so that NaN takes this way out too; beyond it the argument of acos
    // lies between 0 and 1.
    if (!(radius > 0.02)) return 8;
    // Half the angle between two corners at which the middle of the side lies 0.02 inside the
    // circle. A radius of 10 gives about 0.0633, hence 50 corners. From a radius of about 266 the
    // cap of 256 corners decides instead.
    const double step = std::acos(1 - 0.02 / radius);
    return std::clamp(static_cast<int>(std::ceil(M_PI / step)), 8, 256);
}

double distanceToSegment(const Point& p, const Point& a, const Point& b) {
    const Point d = b - a;
    const double len2 = d.x * d.x + d.y * d.y;
    // The place of the nearest point along the segment, 0 at a and 1 at b. A segment of no length
    // counts as the point a.
    const double t = len2 == 0 ? 0 : std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.0, 1.0);
    return Point::distance(p, a + d * t);
}

// Nonzero winding of the closed contours around p.
int winding(const std::vector<std::vector<Point>>& contours, const Point& p) {
    // Counts edges that cross the point's height with the point on a given side, +1 for one
    // direction and -1 for the other. Each edge includes its upper end but not its lower one, so a
    // corner shared by two edges is not counted twice and level edges count nothing. Inside a
    // rectangle listed clockwise on screen the result is 1; a second ring around the point in the
    // opposite direction brings it back to 0, a hole.
    int w = 0;
    for (const auto& c : contours) {
        for (size_t i = 0; i < c.size(); ++i) {
            const Point& a = c[i];
            const Point& b = c[(i + 1) % c.size()];
            const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            if (a.y <= p.y) {
                if (b.y > p.y && side > 0) ++w;
            } else if (b.y <= p.y && side < 0) {
                --w;
            }
        }
    }
    return w;
}

// The point must be on the same side of all three edges, whichever way round the corners are
// listed. Points on an edge count as inside.
bool inTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    auto side = [&](const Point& u, const Point& v) {
        return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
    };
    const double s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
    return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

// Callers start with an inside-out box (infinite left and top, minus infinite right and bottom),
// so the first point sets it and r >= l tells whether there was one. A NaN coordinate leaves the
// box as it was.
void unite(double& l, double& t, double& r, double& b, const Point& p, double grow) {
    l = std::min(l, p.x - grow);
    t = std::min(t, p.y - grow);
    r = std::max(r, p.x + grow);
    b = std::max(b, p.y + grow);
}

}  // namespace

// A call that is not structural must stand for exactly one segment appended to the last stroke:
// grownBounds takes the difference of two versions as the number of new segments.
void Graphics::changed(bool structural) {
    ++version_;
    if (structural) {
        ++structure_;
        lastStructural_ = version_;
    }
    // A growing line is found by its version; anything else changes the whole object.
    if (owner_) structural ? owner_->invalidate() : owner_->drawingGrew();
}

// Line and fill styles go as well, so both must be set again before further drawing shows.
void Graphics::clear() {
    items_.clear();
    line_.reset();
    fill_.reset();
    fillOn_ = false;
    fillBitmap_.reset();
    pen_ = {};
    penMoved_ = true;
    changed(true);
}

// NaN or a negative thickness turns the line off, while 0 stays as a hairline. Only later drawing
// uses the style, so the version does not change here.
void Graphics::lineStyle(double thickness, std::uint32_t rgb, double alpha, bool scaleWithAncestors) {
    if (std::isnan(thickness) || thickness < 0) {
        noLineStyle();
        return;
    }
    line_ = LineStyle{thickness, rgb & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0), scaleWithAncestors};
    penMoved_ = true;
}

void Graphics::noLineStyle() {
    line_.reset();
    penMoved_ = true;
}

// No item is made yet: addToFill makes it with the first shape, so a fill without shapes leaves
// nothing in the list.
void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    endFill();
    fillOn_ = true;
    fillRgb_ = rgb & 0xFFFFFF;
    fillAlpha_ = std::clamp(alpha, 0.0, 1.0);
    penMoved_ = true;
    contourOpen_ = false;
}

void Graphics::beginBitmapFill(std::shared_ptr<const BitmapData> bitmap, bool smooth) {
    // Must come first, since it ends the former fill and that drops the bitmap. While a bitmap is
    // set, paths and shapes add no fill; drawTriangles is what uses it.
    beginFill(0, 1);
    fillBitmap_ = std::move(bitmap);
    fillSmooth_ = smooth;
}

// What was filled stays in the list; only the link to it is cut, so later shapes start an item of
// their own.
void Graphics::endFill() {
    fillOn_ = false;
    fill_.reset();
    fillBitmap_.reset();
    penMoved_ = true;
    contourOpen_ = false;
}

// Needs a line style to be set. Only the last item is continued, even if an earlier one has the
// same style, because the list's order is the drawing order.
Graphics::Item& Graphics::currentStroke() {
    if (items_.empty() || items_.back().kind != Item::Kind::Stroke || !(items_.back().line == *line_)) {
        Item item(Item::Kind::Stroke);
        item.line = *line_;
        items_.push_back(std::move(item));
        // The pen's last segment belongs to another item, so the new stroke must begin a path at
        // the pen.
        penMoved_ = true;
    }
    return items_.back();
}

// All shapes of one fill share an item, so their windings add up and one can cut a hole in
// another. The item is remembered by index because the vector may move its items when a stroke is
// appended.
void Graphics::addToFill(const std::vector<Point>& closedPath) {
    if (!fill_) {
        Item item(Item::Kind::Fill);
        item.rgb = fillRgb_;
        item.alpha = fillAlpha_;
        items_.push_back(std::move(item));
        fill_ = items_.size() - 1;
    }
    items_[*fill_].paths.push_back(closedPath);
}

void Graphics::addToStroke(std::vector<Point> path) {
    currentStroke().paths.push_back(std::move(path));
}

void Graphics::moveTo(double x, double y) {
    pen_ = {x, y};
    penMoved_ = true;
    contourOpen_ = false;
}

void Graphics::lineTo(double x, double y) {
    const Point p{x, y};
    bool structural = false;
    if (fillOn_ && !fillBitmap_) {
        // The contour starts where the pen stands, so this must run before the pen moves below.
        if (!contourOpen_) addToFill({pen_});
        items_[*fill_].paths.back().push_back(p);
        contourOpen_ = true;
        // A new corner changes the filled area by more than the segment's surroundings.
        structural = true;
    }
    if (line_) {
        // A longer list afterwards shows that currentStroke began a new item, which a kept raster
        // cannot take in by growing.
        const size_t before = items_.size();
        Item& stroke = currentStroke();
        structural = structural || items_.size() != before;
        // Read only after currentStroke, which may set the flag. From 0, 0, lines to 10, 0 and 10,
        // 10 make one path of three points; a moveTo between them would make two paths of two.
        if (penMoved_ || stroke.paths.empty())
            stroke.paths.push_back({pen_, p});
        else
            stroke.paths.back().push_back(p);
    }
    pen_ = p;
    penMoved_ = false;
    // Without a line there is no new segment for grownBounds to count, so the change must be
    // structural.
    changed(structural || !line_);
}

void Graphics::drawRect(double x, double y, double width, double height) {
    // Negative sizes are turned round, so the corners run the same way whatever the signs, and
    // overlapping rectangles of one fill add their windings instead of cancelling.
    const double l = std::min(x, x + width), t = std::min(y, y + height);
    const double r = std::max(x, x + width), b = std::max(y, y + height);
    const std::vector<Point> corners{{l, t}, {r, t}, {r, b}, {l, b}};
    if (fillOn_ && !fillBitmap_) addToFill(corners);
    // A stroke is drawn as an open path, so the first corner is repeated to close it.
    if (line_) addToStroke({corners[0], corners[1], corners[2], corners[3], corners[0]});
    pen_ = {x, y};
    penMoved_ = true;
    contourOpen_ = false;
    changed(true);
}

void Graphics::drawCircle(double x, double y, double radius) {
    radius = std::fabs(radius);
    const int n = circleSegments(radius);
    std::vector<Point> ring;
    ring.reserve(static_cast<size_t>(n) + 1);
    // The ring leaves out the closing point, which only the stroke needs; the reserve above has
    // room for it.
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * M_PI * i / n;
        ring.push_back({x + radius * std::cos(angle), y + radius * std::sin(angle)});
    }
    if (fillOn_ && !fillBitmap_) addToFill(ring);
    if (line_) {
        ring.push_back(ring.front());
        addToStroke(std::move(ring));
    }
    pen_ = {x + radius, y};
    penMoved_ = true;
    contourOpen_ = false;
    changed(true);
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    const double l = std::min(x, x + width), t = std::min(y, y + height);
    const double w = std::fabs(width), h = std::fabs(height);
    // The ellipse sizes are whole diameters, and a negative height means the same as the width.
    // With a width of 100, a height of 20 and an ellipse of 40, rx is 20 and ry is cut to 10.
    const double rx = std::clamp(ellipseWidth / 2, 0.0, w / 2);
    const double ry = std::clamp((ellipseHeight < 0 ? ellipseWidth : ellipseHeight) / 2, 0.0, h / 2);
    if (rx <= 0 || ry <= 0) {
        drawRect(l, t, w, h);
        return;
    }
    // Each corner's quarter, clockwise from the top-right, as finely as a circle of the larger radius.
    const int quarter = std::max(2, circleSegments(std::max(rx, ry)) / 4);
    // The order of the centres must match the angles below: top-right, bottom-right, bottom-left,
    // top-left.
    const Point centres[4] = {
        {l + w - rx, t + ry}, {l + w - rx, t + h - ry}, {l + rx, t + h - ry}, {l + rx, t + ry}};
    std::vector<Point> ring;
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= quarter; ++i) {
            // With y pointing down, corner 0 runs from -90 degrees (up) to 0 (right). Both ends of
            // each quarter are included, so the straight sides are simply the steps from one
            // corner's last point to the next one's first.
            const double angle = M_PI / 2 * (c - 1 + static_cast<double>(i) / quarter);
            ring.push_back({centres[c].x + rx * std::cos(angle), centres[c].y + ry * std::sin(angle)});
        }
    if (fillOn_ && !fillBitmap_) addToFill(ring);
    if (line_) {
        ring.push_back(ring.front());
        addToStroke(std::move(ring));
    }
    pen_ = {x, y};
    penMoved_ = true;
    contourOpen_ = false;
    changed(true);
}

// Draws nothing without a fill. Numbers come in pairs, and an odd one at the end is dropped.
void Graphics::drawTriangles(std::vector<double> vertices, std::vector<int> indices,
                             std::vector<double> uvtData) {
    if (!fillOn_) return;
    Item item(Item::Kind::Triangles);
    item.paths.emplace_back();
    for (size_t i = 0; i + 1 < vertices.size(); i += 2)
        item.paths[0].push_back({vertices[i], vertices[i + 1]});
    for (size_t i = 0; i + 1 < uvtData.size(); i += 2)
        item.uvs.push_back({uvtData[i], uvtData[i + 1]});
    // Keeps one texture point per vertex: surplus ones go, missing ones get the default.
    item.uvs.resize(item.paths[0].size());
    item.indices = std::move(indices);
    item.rgb = fillRgb_;
    item.alpha = fillAlpha_;
    item.bitmap = fillBitmap_;
    item.smooth = fillSmooth_;
    // Later shapes of the same fill then start a new item after the triangles, which keeps the
    // drawing order.
    fill_.reset();
    items_.push_back(std::move(item));
    changed(true);
}

Rectangle Graphics::bounds() const {
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    for (const Item& item : items_) {
        // Half the thickness lies on each side of the path. The scale and the one-pixel minimum
        // are left to deviceBounds, so a hairline adds nothing here.
        const double grow = item.kind == Item::Kind::Stroke ? item.line.thickness / 2 : 0;
        for (const auto& path : item.paths)
            for (const Point& p : path)
                unite(l, t, r, b, p, grow);
    }
    if (!(r >= l) || !(b >= t)) return {};
    return {l, t, r - l, b - t};
}

// The result is kept for the last matrix and version, so repeated questions between changes cost
// no walk over the points.
Rectangle Graphics::deviceBounds(const Matrix& m) const {
    if (boundsKey_ && boundsKey_->first == m && boundsKey_->second == version_) return boundsValue_;
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    for (const Item& item : items_) {
        double grow = 1;  // antialiasing
        if (item.kind == Item::Kind::Stroke)
            grow += deviceLine(item.line.thickness, item.line.scaleWithAncestors, m, 1).width / 2;
        for (const auto& path : item.paths)
            for (const Point& p : path)
                unite(l, t, r, b, m.transform(p), grow);
    }
    boundsKey_.emplace(m, version_);
    boundsValue_ = (r >= l && b >= t) ? Rectangle{l, t, r - l, b - t} : Rectangle{};
    return boundsValue_;
}

// The area, in target pixels, of the segments added after an earlier version. No value means that
// the growth cannot be told apart and the whole drawing counts as changed; an empty rectangle
// means that nothing was added.
std::optional<Rectangle> Graphics::grownBounds(std::uint64_t since, const Matrix& m) const {
    if (since < lastStructural_ || since > version_ || items_.empty() ||
        items_.back().kind != Item::Kind::Stroke)
        return std::nullopt;
    const Item& stroke = items_.back();
    const double grow = deviceLine(stroke.line.thickness, stroke.line.scaleWithAncestors, m, 1).width / 2 + 1;
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    // One segment per version, so they are found by walking back from the end: with version 12 and
    // since 9, the last three segments are joined.
    std::uint64_t left = version_ - since;
    for (auto path = stroke.paths.rbegin(); path != stroke.paths.rend() && left > 0; ++path)
        for (size_t i = path->size() - 1; i > 0 && left > 0; --i, --left) {
            unite(l, t, r, b, m.transform((*path)[i]), grow);
            unite(l, t, r, b, m.transform((*path)[i - 1]), grow);
        }
    if (left > 0) return std::nullopt;
    if (!(r >= l) || !(b >= t)) return Rectangle{};
    return Rectangle{l, t, r - l, b - t};
}

std::optional<std::pair<Rectangle, std::uint32_t>> Graphics::plainRectangle(bool opaque) const {
    if (items_.size() != 1 || items_[0].kind != Item::Kind::Fill || items_[0].paths.size() != 1)
        return std::nullopt;
    const std::vector<Point>& c = items_[0].paths[0];
    if (c.size() != 4) return std::nullopt;
    // The four corners may begin with a level side (across) or an upright one (down). In both
    // cases corners 0 and 2 are opposite, which the lines below rely on. The comparison is exact.
    const bool across = c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
    const bool down = c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y;
    if (!across && !down) return std::nullopt;
    const double l = std::min(c[0].x, c[2].x), t = std::min(c[0].y, c[2].y);
    return std::make_pair(Rectangle{l, t, std::max(c[0].x, c[2].x) - l, std::max(c[0].y, c[2].y) - t},
                          premultiplied(items_[0].rgb, opaque ? 1 : items_[0].alpha));
}

// Takes a point in the drawing's own coordinates and ignores opacity, so a fully transparent fill
// is hit too.
bool Graphics::hitTest(const Point& p) const {
    for (const Item& item : items_) {
        switch (item.kind) {
            case Item::Kind::Fill:
                if (winding(item.paths, p) != 0) return true;
                break;
            case Item::Kind::Stroke: {
                // Thin lines and hairlines can be hit within half a unit.
                const double reach = std::max(item.line.thickness / 2, 0.5);
                for (const auto& path : item.paths)
                    for (size_t i = 0; i + 1 < path.size(); ++i)
                        if (distanceToSegment(p, path[i], path[i + 1]) <= reach) return true;
                break;
            }
            case Item::Kind::Triangles: {
                const auto& v = item.paths[0];
                // Rounded down to whole triangles: 8 indices give 6, so two triangles. Without
                // indices each three vertices in turn form one.
                const size_t n = item.indices.empty() ? v.size() / 3 * 3 : item.indices.size() / 3 * 3;
                for (size_t i = 0; i < n; i += 3) {
                    // A negative index becomes a huge number here, so the size check below skips
                    // its triangle as well.
                    const size_t a = item.indices.empty() ? i : size_t(item.indices[i]);
                    const size_t b = item.indices.empty() ? i + 1 : size_t(item.indices[i + 1]);
                    const size_t c = item.indices.empty() ? i + 2 : size_t(item.indices[i + 2]);
                    if (a < v.size() && b < v.size() && c < v.size() && inTriangle(p, v[a], v[b], v[c]))
                        return true;
                }
                break;
            }
        }
    }
    return false;
}

// Relies on stroke paths having at least two points, as lineTo and the shapes make them; an empty
// path would wrap the subtraction around.
size_t Graphics::segmentCount(const Item& stroke) {
    size_t n = 0;
    for (const auto& path : stroke.paths)
        n += path.size() - 1;
    return n;
}

// The raster's area is relative to the whole-pixel part of the offset, so the caller must add the
// floor of tx and ty. The reference holds until its slot is drawn anew or released.
const Graphics::Raster& Graphics::rasterize(const Matrix& toTarget, const IntRect& limit, bool opaque) const {
    const double ox = std::floor(toTarget.tx), oy = std::floor(toTarget.ty);
    Matrix key = toTarget;
    // Leaving only the fraction lets a drawing that moves by whole pixels reuse its raster:
    // offsets 10.25 and 37.25 both give 0.25, and -3.25 gives 0.75.
    key.tx -= ox;
    key.ty -= oy;
    const IntRect keyLimit = limit.translated(-static_cast<int>(ox), -static_cast<int>(oy));
    for (Cache& c : caches_) {
        // The limit matters only for a raster that was cut by it; one that holds the whole drawing
        // serves any limit.
        if (!c.valid || !(c.key == key) || c.opaque != opaque || (c.cut && !(c.limit == keyLimit))) continue;
        if (c.version == version_) return c.raster;
        if (canGrow(c)) {
            grow(c, key, keyLimit);
            return c.raster;
        }
        // Drawn into the slot with the same key, so the other slot's raster survives.
        rebuild(c, key, keyLimit, opaque);
        return c.raster;
    }
    Cache& slot = caches_[nextCache_];
    // The two slots take turns, so a drawing needed under two transforms, or once plain and once
    // opaque, can keep both rasters.
    nextCache_ = 1 - nextCache_;
    rebuild(slot, key, keyLimit, opaque);
    return slot.raster;
}

void Graphics::releaseCaches() const {
    for (Cache& c : caches_)
        c = Cache{};
}

// Growing needs the coverage mask, which drawItem keeps only for a stroke that is the sole item.
// An equal structure count means that nothing but segments was added since.
bool Graphics::canGrow(const Cache& c) const {
    return c.structure == structure_ && items_.size() == 1 && items_[0].kind == Item::Kind::Stroke &&
           !c.strokeMask.area().isEmpty() && segmentCount(items_[0]) >= c.segmentsDone;
}

void Graphics::grow(Cache& c, const Matrix& key, const IntRect& limit) const {
    const Item& stroke = items_[0];
    const DeviceLine line = deviceLine(stroke.line.thickness, stroke.line.scaleWithAncestors, key,
                                       c.opaque ? 1 : stroke.line.alpha);
    // The new segments, in drawing order.
    std::vector<std::pair<Point, Point>> fresh;
    // Counts through all paths. With 5 segments done and paths of 4 and 3 segments, the first new
    // one is the second segment of the second path.
    size_t index = 0;
    for (const auto& path : stroke.paths)
        for (size_t i = 0; i + 1 < path.size(); ++i, ++index)
            if (index >= c.segmentsDone)
                fresh.emplace_back(key.transform(path[i]), key.transform(path[i + 1]));
    IntRect touched;
    for (const auto& [a, b] : fresh)
        touched = touched.united(StrokeRasterizer::segmentArea(a, b, line.width));
    touched = touched.intersection(limit);
    if (!touched.isEmpty() && touched.intersection(c.raster.area) != touched) {
        // Move into a larger bitmap, with room to grow by half as much again, so that moves get rarer
        // as the line gets longer.
        const IntRect joined = c.raster.area.united(touched);
        // The margin is half the joined size but at least 64: 200 pixels give 100, 50 pixels give
        // 64.
        const IntRect area =
            joined.grown(std::max(kGrowSlack, joined.width / 2), std::max(kGrowSlack, joined.height / 2))
                .intersection(limit);
        Raster bigger{area, BitmapData(area.width, area.height)};
        // The old pixels go to their old origin as seen from the new one: from x 10 to x -54 they
        // land at 64.
        bigger.pixels.copyPixels(c.raster.pixels, c.raster.pixels.rect(), c.raster.area.x - area.x,
                                 c.raster.area.y - area.y);
        c.raster = std::move(bigger);
        // The mask must cover the same area as the pixels before segments are added to it.
        c.strokeMask.extendTo(area);
    }
    if (!(touched == touched.intersection(c.raster.area))) c.cut = true;
    for (const auto& [a, b] : fresh)
        StrokeRasterizer::addSegment(c.strokeMask, a, b, line.width, line.strength);
    // The mask holds old and new coverage together, so just the touched area is painted again. The
    // colour is fully opaque because the strength already carries the opacity.
    c.strokeMask.paint(c.raster.pixels, c.raster.area.x, c.raster.area.y, touched,
                       premultiplied(stroke.line.rgb, 1), true);
    // Recorded last, as the loop above needs the old count; the next growth starts from here.
    c.segmentsDone = segmentCount(stroke);
    c.version = version_;
}

void Graphics::rebuild(Cache& c, const Matrix& key, const IntRect& limit, bool opaque) const {
    const Rectangle bounds = deviceBounds(key);
    const IntRect full = IntRect::covering(bounds);
    const IntRect area = full.intersection(limit);
    // Also drops the old coverage mask, which drawItem sets again if the drawing is still a single
    // stroke.
    c = Cache{};
    c.valid = true;
    c.key = key;
    c.opaque = opaque;
    c.limit = limit;
    // Remembers whether the limit took anything away, which ties the raster to this limit.
    c.cut = !(area == full);
    c.structure = structure_;
    c.version = version_;
    c.raster = Raster{area, BitmapData(area.width, area.height)};
    for (const Item& item : items_)
        drawItem(c, item, key, opaque);
    c.segmentsDone =
        items_.empty() ? 0 : (items_.back().kind == Item::Kind::Stroke ? segmentCount(items_.back()) : 0);
}

void Graphics::drawItem(Cache& c, const Item& item, const Matrix& key, bool opaque) const {
    if (c.raster.area.isEmpty()) return;
    switch (item.kind) {
        case Item::Kind::Fill: {
            std::vector<PolygonRasterizer::Contour> contours;
            for (const auto& path : item.paths) {
                PolygonRasterizer::Contour d;
                for (const Point& p : path)
                    d.push_back(key.transform(p));
                contours.push_back(std::move(d));
            }
            // The mask covers just the part of this fill that falls on the raster, to keep it
            // small.
            const IntRect area = PolygonRasterizer::area(contours).intersection(c.raster.area);
            if (area.isEmpty()) return;
            CoverageMask mask(area);
            PolygonRasterizer::fill(mask, contours);
            mask.paint(c.raster.pixels, c.raster.area.x, c.raster.area.y, area,
                       premultiplied(item.rgb, opaque ? 1 : item.alpha));
            return;
        }
        case Item::Kind::Stroke: {
            // The line's strength carries its opacity, so that overlaps keep the larger coverage.
            const DeviceLine line = deviceLine(item.line.thickness, item.line.scaleWithAncestors, key,
                                               opaque ? 1 : item.line.alpha);
            // As large as the raster, not just the stroke, because grow may go on with it and
            // needs the two to match.
            CoverageMask mask(c.raster.area);
            IntRect touched;
            for (const auto& path : item.paths)
                for (size_t i = 0; i + 1 < path.size(); ++i)
                    touched = touched.united(StrokeRasterizer::addSegment(
                        mask, key.transform(path[i]), key.transform(path[i + 1]), line.width, line.strength));
            const bool onlyItem = items_.size() == 1;
            mask.paint(c.raster.pixels, c.raster.area.x, c.raster.area.y, touched,
                       premultiplied(item.line.rgb, 1), onlyItem);
            // Handed over only after painting, as the local mask is empty of use from then on.
            if (onlyItem) c.strokeMask = std::move(mask);
            return;
        }
        case Item::Kind::Triangles: {
            std::vector<Point> positions;
            for (const Point& p : item.paths[0])
                positions.push_back(key.transform(p));
            // A solid fill, or a mask's shape, is a one-pixel picture.
            const bool solid = !item.bitmap || item.bitmap->isEmpty() || opaque;
            // For a mask each triangle is plain white, whatever its bitmap or opacity. Otherwise
            // the alpha byte is joined to the colour, whose high byte beginFill has cleared: an
            // opacity of 0.5 gives 128.
            const BitmapData swatch(
                1, 1,
                solid && opaque
                    ? 0xFFFFFFFF
                    : (static_cast<std::uint32_t>(std::lround(item.alpha * 255)) << 24) | item.rgb);
            const BitmapData& texture = solid ? swatch : *item.bitmap;
            // With the area's corner at -3, 5, the point 0, 7 becomes 3, 2.
            const IntRect local = c.raster.area;
            // The rasterizer draws in the raster's own pixels.
            for (Point& p : positions)
                p = p - Point{double(local.x), double(local.y)};
            // Smoothing is pointless on a one-pixel texture, so it is used for real bitmaps only.
            TriangleRasterizer::draw(c.raster.pixels, c.raster.pixels.rect(), texture, positions, item.uvs,
                                     item.indices, item.smooth && !solid);
            return;
        }
    }
}

}  // namespace platform
