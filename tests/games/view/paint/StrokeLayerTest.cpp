/*
 * Feeds a path to the layer one segment at a time and, after each step, compares its bitmap with a
 * reference that draws and blurs all segments so far in one go. The tolerance is zero, so any
 * trace of incremental drawing shows up as a failure. The bitmap's version counter, read before
 * each segment, limits the comparison of touched areas to that segment alone.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "games/view/paint/StrokeLayer.h"
#include "platform/render/BoxBlur.h"
#include "platform/render/Pixel.h"
#include "platform/render/StrokeRasterizer.h"
#include "tests/support/GoldenImage.h"

using games::StrokeLayer;
using platform::BitmapData;
using platform::IntRect;
using platform::Point;

namespace {

// A path that leaves the draw area on both sides and crosses itself.
const std::vector<Point> kPath{{-5, 40}, {30, 10}, {70, 62}, {126, 30}, {60, 20}, {40, 70}};

// Segments first .. last - 1 of the path drawn at once and blurred as a whole.
BitmapData wholeLine(double width, std::uint32_t rgb, double blur, size_t first, size_t last) {
    BitmapData picture(120, 80);
    // The mask reaches 200 pixels past the picture on each side because the path runs from x = -5
    // to 126 on a picture 120 wide. Coverage out there must still blur back in over the edge.
    platform::CoverageMask line(picture.rect().grown(200, 200));
    for (size_t i = first; i < last; ++i)
        platform::StrokeRasterizer::addSegment(line, kPath[i], kPath[i + 1], width);
    platform::BoxBlur::apply(line, blur, blur, 3);
    line.paint(picture, 0, 0, picture.rect(), platform::pixel::fromArgb(0xFF000000 | rgb), true);
    return picture;
}

}  // namespace

TEST(StrokeLayer, EachSegmentChangesItsNeighbourhoodAloneAndTheLineEqualsOneDrawnAtOnce) {
    StrokeLayer layer(120, 80, 12, 0x3366FF, 6, 3);
    const int reach = platform::BoxBlur::reach(6, 3);
    for (size_t i = 0; i + 1 < kPath.size(); ++i) {
        const auto before = layer.bitmapData()->version();
        layer.drawSegment(kPath[i], kPath[i + 1]);
        const IntRect allowed = platform::StrokeRasterizer::segmentArea(kPath[i], kPath[i + 1], 12)
                                    .grown(reach, reach)
                                    .intersection(layer.bitmapData()->rect());
        const IntRect changed = layer.bitmapData()->changedSince(before);
        // The union equals the allowed area only if nothing changed outside it.
        EXPECT_EQ(changed.united(allowed), allowed) << i;
        EXPECT_EQ(testsupport::maxDifference(*layer.bitmapData(), wholeLine(12, 0x3366FF, 6, 0, i + 1)), 0)
            << i;
    }
    EXPECT_EQ(layer.extent(), layer.bitmapData()->rect());

    // No segment is drawn again here: the new blur has to apply to the line already on the layer.
    layer.setBlur(11);
    EXPECT_EQ(
        testsupport::maxDifference(*layer.bitmapData(), wholeLine(12, 0x3366FF, 11, 0, kPath.size() - 1)), 0);
    layer.clearLine();
    EXPECT_EQ(*layer.bitmapData(), BitmapData(120, 80));
    EXPECT_TRUE(layer.extent().isEmpty());
    // Clearing drops the line but keeps width, colour and the blur of 11, which the reference
    // below uses.
    layer.drawSegment(kPath[1], kPath[2]);
    EXPECT_EQ(testsupport::maxDifference(*layer.bitmapData(), wholeLine(12, 0x3366FF, 11, 1, 2)), 0);
}
