#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/render/BitmapData.h"
#include "platform/render/CoverageMask.h"

namespace platform {

class DisplayObject;

// The vector drawing of a Shape or Sprite: lines with round caps and round joints, solid fills of
// paths, rectangles and circles, and picture-filled triangles. It draws, in order, each filled shape
// with the outlines drawn while its fill was on above it. The drawing is rasterised by our own
// antialiasing rasterisers into a cached bitmap per transform; lines that only grow (a stroke being
// painted) are added to the cache segment by segment, at the cost of the new segments alone.
class Graphics {
public:
    // The device pixels a rasterisation covers and its pixels; drawn at whole-pixel offsets.
    struct Raster {
        IntRect area;       // in target pixels, relative to the whole-pixel part of the transform
        BitmapData pixels;  // area.width x area.height
    };

    // owner is told of every change; it owns this drawing.
    explicit Graphics(DisplayObject* owner) : owner_(owner) {}
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void clear();
    // thickness 0 is a hairline of one target pixel; scaleWithAncestors false keeps the width in
    // target pixels whatever the transform. Caps and joints are round.
    void lineStyle(double thickness, std::uint32_t rgb = 0, double alpha = 1, bool scaleWithAncestors = true);
    void noLineStyle();
    void beginFill(std::uint32_t rgb, double alpha = 1);
    // Fills the triangles drawn until endFill with the picture (not repeated: the edge pixels extend).
    void beginBitmapFill(std::shared_ptr<const BitmapData> bitmap, bool smooth = false);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void drawRect(double x, double y, double width, double height);
    void drawCircle(double x, double y, double radius);
    // A rectangle whose corners are quarter ellipses ellipseWidth x ellipseHeight across (the height
    // defaults to the width; both are cut to the rectangle's size).
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = -1);
    // vertices: x, y pairs; indices: three per triangle (empty: the vertices three by three); uvtData:
    // u, v pairs 0..1 across the picture, one per vertex. Filled with the bitmap fill, else the colour.
    void drawTriangles(std::vector<double> vertices, std::vector<int> indices = {},
                       std::vector<double> uvtData = {});

    bool isEmpty() const { return items_.empty(); }
    std::uint64_t version() const { return version_; }
    // What the drawing covers in its own coordinates, line widths included.
    Rectangle bounds() const;
    // What it covers in target pixels under the matrix, antialiasing included.
    Rectangle deviceBounds(const Matrix& toTarget) const;
    // When the drawing has only grown by line segments since the version, what the new segments cover
    // in target pixels; nothing when anything else changed.
    std::optional<Rectangle> grownBounds(std::uint64_t since, const Matrix& toTarget) const;
    // When the drawing is one solid fill of one rectangle with its sides along the axes and nothing
    // else: the rectangle and the fill's premultiplied colour (at full opacity with opaque). Such a
    // drawing is filled straight into its target where its sides fall on pixel edges, without a cache.
    std::optional<std::pair<Rectangle, std::uint32_t>> plainRectangle(bool opaque) const;
    // Whether the point (own coordinates) lies on a fill, a line or a triangle.
    bool hitTest(const Point& p) const;

    // The drawing rasterised for the matrix, within limit (target pixels): colours as drawn, or with
    // opaque, every colour at full opacity (for masks, which clip by shape). The result is cached
    // until the drawing or the transform's non-whole-pixel part changes.
    const Raster& rasterize(const Matrix& toTarget, const IntRect& limit, bool opaque) const;
    // Drops the rasterisations (the drawing is not shown for now).
    void releaseCaches() const;

private:
    struct LineStyle {
        double thickness = 0;
        std::uint32_t rgb = 0;
        double alpha = 1;
        bool scaleWithAncestors = true;
        bool operator==(const LineStyle& o) const {
            return thickness == o.thickness && rgb == o.rgb && alpha == o.alpha &&
                   scaleWithAncestors == o.scaleWithAncestors;
        }
    };
    struct Item {
        enum class Kind { Fill, Stroke, Triangles };
        explicit Item(Kind k) : kind(k) {}
        Kind kind;
        // Fill: closed contours; Stroke: open polylines; Triangles: positions.
        std::vector<std::vector<Point>> paths;
        std::uint32_t rgb = 0;
        double alpha = 1;
        LineStyle line;
        std::shared_ptr<const BitmapData> bitmap;
        bool smooth = false;
        std::vector<Point> uvs;
        std::vector<int> indices;
    };
    struct Cache {
        bool valid = false;
        Matrix key;  // the transform with its whole-pixel translation taken out
        bool opaque = false;
        IntRect limit;
        bool cut = false;  // the drawing reached beyond the limit
        std::uint64_t structure = 0;
        std::uint64_t version = 0;
        size_t segmentsDone = 0;  // segments of the only stroke already in the pixels
        CoverageMask strokeMask;
        Raster raster;
    };

    void changed(bool structural);
    Item& currentStroke();
    void addToFill(const std::vector<Point>& closedPath);
    void addToStroke(std::vector<Point> path);
    bool canGrow(const Cache& c) const;
    void grow(Cache& c, const Matrix& key, const IntRect& limit) const;
    void rebuild(Cache& c, const Matrix& key, const IntRect& limit, bool opaque) const;
    void drawItem(Cache& c, const Item& item, const Matrix& key, bool opaque) const;
    static size_t segmentCount(const Item& stroke);

    DisplayObject* owner_;
    std::vector<Item> items_;
    std::optional<LineStyle> line_;
    // The fill in progress, as an index into items_.
    std::optional<size_t> fill_;
    std::uint32_t fillRgb_ = 0;
    double fillAlpha_ = 1;
    std::shared_ptr<const BitmapData> fillBitmap_;
    bool fillSmooth_ = false;
    bool fillOn_ = false;
    Point pen_;
    bool penMoved_ = true;      // the next line starts a new polyline
    bool contourOpen_ = false;  // the next line continues the fill's last contour
    std::uint64_t version_ = 0;
    std::uint64_t structure_ = 0;
    // The version of the last change that was not a segment added to the last line; every version
    // after it added exactly one segment.
    std::uint64_t lastStructural_ = 0;
    // Rasterisations for the two transforms last asked for (a frame and an off-screen picture, say).
    mutable Cache caches_[2];
    mutable int nextCache_ = 0;
    mutable std::optional<std::pair<Matrix, std::uint64_t>> boundsKey_;
    mutable Rectangle boundsValue_;
};

}  // namespace platform
