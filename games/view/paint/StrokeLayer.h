#pragma once

#include <cstdint>

#include "platform/display/Bitmap.h"
#include "platform/geom/Point.h"
#include "platform/render/CoverageMask.h"
#include "platform/render/IntRect.h"

namespace games {

// One stroke of the spray canvas while it is painted: a line with round caps and joints of one width
// and colour, blurred as a whole, shown at the layer's opacity. It works in canvas units over the draw
// area: the line is kept as coverage, in which a pixel keeps the largest value any segment gave it (so
// the stroke does not get denser where it crosses itself), and each new segment blurs again only the
// pixels within the blur's reach of it. A frame therefore costs the neighbourhood of its segment,
// whatever the zoom and however long the stroke, and the bitmap changes only there.
class StrokeLayer : public platform::Bitmap {
public:
    // A layer over a draw area of width x height canvas units; blur is a box blur of passes passes.
    StrokeLayer(int width, int height, double lineWidth, std::uint32_t rgb, double blur, int passes);

    double blur() const { return blur_; }
    // Blurs the whole line anew.
    void setBlur(double blur);
    // Adds a segment; points in the draw area's coordinates.
    void drawSegment(const platform::Point& from, const platform::Point& to);
    // Erases everything the line has drawn.
    void clearLine();
    // The pixels the line and its blur cover.
    const platform::IntRect& extent() const { return extent_; }

private:
    int reach() const;
    // Brings the coverage blurred along x up to date for a change of the coverage in the area.
    void blurAlongX(const platform::IntRect& area);
    // Makes the pixels of the area those of the blurred coverage.
    void redraw(const platform::IntRect& area);

    double lineWidth_;
    std::uint32_t colour_;  // premultiplied, opaque
    double blur_;
    int passes_;
    // The draw area and the margin from which the blur reaches into it.
    platform::CoverageMask coverage_;
    // The same blurred along x by all the passes (which run before those down, as the blur takes them):
    // a segment blurs along x only the rows it touched, and down only the columns it changed.
    platform::CoverageMask alongX_;
    platform::IntRect lines_;
    platform::IntRect extent_;
};

}  // namespace games
