#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/display/QuadDistortion.h"
#include "platform/display/Shape.h"
#include "platform/render/CpuRenderer.h"
#include "platform/render/Pixel.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestRuntime.h"

using platform::BitmapData;
using platform::CpuRenderer;
using platform::DrawOptions;
using platform::Matrix;
using platform::Shape;

namespace {

BitmapData render(const Shape& shape, int w, int h, const Matrix& m = {}) {
    BitmapData b(w, h);
    DrawOptions o;
    o.matrix = m;
    CpuRenderer::draw(b, shape, o);
    return b;
}

std::uint32_t alphaAt(const BitmapData& b, int x, int y) {
    return platform::pixel::alpha(b.row(y)[x]);
}

// A 4 x 4 checker of red and white, for pictures on triangles.
std::shared_ptr<BitmapData> checker() {
    auto b = std::make_shared<BitmapData>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            b->setPixel32(x, y, (x + y) % 2 ? 0xFFFF0000 : 0xFFFFFFFF);
    return b;
}

}  // namespace

TEST(Graphics, LinesHaveRoundCapsAndRoundJoints) {
    testsupport::TestRuntime t;
    Shape s;
    s.graphics().lineStyle(8, 0x0000FF);
    s.graphics().moveTo(8, 30);
    s.graphics().lineTo(24, 8);
    s.graphics().lineTo(40, 30);  // a sharp joint at the top
    s.graphics().lineStyle(3, 0xFF0000, 0.5);
    s.graphics().moveTo(6, 38);
    s.graphics().lineTo(42, 38);
    s.graphics().lineTo(6, 36);  // crosses itself: not denser where it overlaps
    const BitmapData b = render(s, 48, 44);
    EXPECT_TRUE(testsupport::matchesGolden(b, "platform/display", "lines_round"));

    // Round: the cap reaches half the width past the end along the line, and the joint's outer
    // edge lies half the width from the corner, not at a mitre point.
    EXPECT_EQ(alphaAt(b, 24, 5), 255u);   // 3.5 above the joint
    EXPECT_EQ(alphaAt(b, 24, 2), 0u);     // a mitre would reach here
    EXPECT_LT(alphaAt(b, 40, 36), 255u);  // the translucent line keeps its opacity where it crosses itself
    EXPECT_NEAR(alphaAt(b, 20, 37), 128, 2);
}

TEST(Graphics, ADotIsARoundCapPair) {
    testsupport::TestRuntime t;
    Shape s;
    s.graphics().lineStyle(20, 0xFF0033);
    s.graphics().moveTo(29, 29);
    s.graphics().lineTo(30, 30);
    const BitmapData b = render(s, 60, 60);
    // Pixel centres within 9.5 of the segment are covered, those 10.5 away or more are not.
    EXPECT_EQ(alphaAt(b, 30, 30), 255u);
    EXPECT_EQ(alphaAt(b, 30, 20), 255u);
    EXPECT_EQ(alphaAt(b, 30, 38), 255u);
    EXPECT_EQ(alphaAt(b, 30, 41), 0u);
    EXPECT_EQ(alphaAt(b, 38, 38), 0u);  // a square cap would cover the corners
    EXPECT_EQ(b.getPixel32(30, 30), 0xFFFF0033u);
}

TEST(Graphics, ThinLinesLeftOfTheOriginDrawAsTheyDoToItsRight) {
    testsupport::TestRuntime t;
    // Rows of a thin line without a fully covered pixel once wrote past the line at negative x.
    const auto outline = [](double x) {
        auto s = std::make_shared<Shape>();
        s->graphics().lineStyle(2, 0xFF2E88);
        s->graphics().drawRoundRect(x, 10, 236, 34, 12, 12);
        return s;
    };
    const BitmapData left = render(*outline(-250), 260, 50, Matrix::translation(260, 0));
    const BitmapData right = render(*outline(10), 260, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 260; ++x)
            ASSERT_EQ(left.getPixel32(x, y), right.getPixel32(x, y)) << x << ", " << y;
}

TEST(Graphics, FillsOfPathsRectanglesAndCircles) {
    testsupport::TestRuntime t;
    Shape s;
    auto& g = s.graphics();
    g.beginFill(0x00AA00);
    g.drawRect(2, 2, 20, 12);
    g.endFill();
    g.lineStyle(2, 0x000000);
    g.beginFill(0xFFCC00, 0.75);
    g.drawCircle(30, 22, 9.5);
    g.endFill();
    g.noLineStyle();
    g.beginFill(0xFF00FF);
    g.drawRoundRect(26, 2, 16, 8, 6);
    g.endFill();
    g.beginFill(0x0000FF);
    g.moveTo(4, 40);
    g.lineTo(20, 20);
    g.lineTo(20, 40);
    g.endFill();
    const BitmapData b = render(s, 44, 44);
    EXPECT_TRUE(testsupport::matchesGolden(b, "platform/display", "fills"));
    EXPECT_EQ(b.getPixel32(10, 8), 0xFF00AA00u);
    EXPECT_EQ(b.getPixel32(30, 22), 0xBFFFCC00u);
    EXPECT_EQ(b.getPixel32(30, 12) >> 24, 0xFFu);  // the outline over the fill's edge
    EXPECT_EQ(b.getPixel32(18, 36), 0xFF0000FFu);
    EXPECT_EQ(b.getPixel32(6, 24), 0u);
    EXPECT_EQ(b.getPixel32(34, 5), 0xFFFF00FFu);
    EXPECT_LT(b.getPixel32(26, 2) >> 24, 16u);  // the corner is rounded off
}

TEST(Graphics, BitmapFilledTrianglesShowNoSeamsAndAreNotRepeated) {
    testsupport::TestRuntime t;
    // A quad cut into a 3 x 3 grid of cells, two triangles each, placed by bilinear interpolation.
    const platform::Point corner[4] = {{4, 6}, {40, 2}, {44, 40}, {2, 34}};
    const int n = 3;
    std::vector<double> vertices, uvs;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const double u = double(i) / n, v = double(j) / n;
            const platform::Point top = corner[0] * (1 - u) + corner[1] * u;
            const platform::Point bottom = corner[3] * (1 - u) + corner[2] * u;
            const platform::Point p = top * (1 - v) + bottom * v;
            vertices.insert(vertices.end(), {p.x, p.y});
            uvs.insert(uvs.end(), {u, v});
        }
    std::vector<int> indices;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            indices.insert(indices.end(), {a, b, c, b, d, c});
        }
    for (bool smooth : {false, true}) {
        Shape s;
        s.graphics().beginBitmapFill(checker(), smooth);
        s.graphics().drawTriangles(vertices, indices, uvs);
        s.graphics().endFill();
        const BitmapData b = render(s, 48, 44);
        EXPECT_TRUE(
            testsupport::matchesGolden(b, "platform/display", smooth ? "mesh_smooth" : "mesh_nearest"));
        // Inside the quad every pixel is fully covered: shared edges leave no seams.
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 36; ++x)
                ASSERT_EQ(alphaAt(b, x, y), 255u) << x << "," << y;
    }
}

TEST(Graphics, AGrowingLineAddsItsSegmentsAsAWholeDrawingWould) {
    testsupport::TestRuntime t;
    Shape live, whole;
    for (Shape* s : {&live, &whole})
        s->graphics().lineStyle(12, 0x3366FF, 0.8);
    const Matrix at = Matrix::fromTransform(3.25, 2.5, 1.5, 1.5, 0);
    BitmapData frame(160, 120);
    platform::Point last{10, 10};
    live.graphics().moveTo(last.x, last.y);
    whole.graphics().moveTo(last.x, last.y);
    for (int i = 1; i <= 12; ++i) {
        const platform::Point p{10 + i * 7.5, 10 + 30 * std::sin(i * 0.6) + 30};
        live.graphics().lineTo(p.x, p.y);
        whole.graphics().lineTo(p.x, p.y);
        frame = render(live, 160, 120, at);  // the live line is rasterised segment by segment
    }
    BitmapData fresh(160, 120);
    DrawOptions o;
    o.matrix = at;
    CpuRenderer::draw(fresh, whole, o);
    EXPECT_EQ(testsupport::maxDifference(frame, fresh), 0);
}

TEST(Graphics, BoundsAndHitsFollowWhatIsDrawn) {
    testsupport::TestRuntime t;
    Shape s;
    auto& g = s.graphics();
    EXPECT_TRUE(g.isEmpty());
    g.lineStyle(4, 0);
    g.moveTo(10, 10);
    g.lineTo(30, 10);
    g.noLineStyle();
    g.beginFill(0xFF0000);
    g.drawCircle(50, 50, 10);
    g.endFill();
    const platform::Rectangle b = g.bounds();
    EXPECT_DOUBLE_EQ(b.x, 8);
    EXPECT_DOUBLE_EQ(b.y, 8);
    EXPECT_NEAR(b.right(), 60, 0.05);  // the circle is drawn with corners enough to look round
    EXPECT_NEAR(b.bottom(), 60, 0.05);
    EXPECT_TRUE(g.hitTest({20, 11.5}));
    EXPECT_FALSE(g.hitTest({20, 13}));
    EXPECT_TRUE(g.hitTest({50, 41}));
    EXPECT_FALSE(g.hitTest({42, 42}));  // inside the bounds, outside the circle
    const auto before = g.version();
    g.clear();
    EXPECT_TRUE(g.isEmpty());
    EXPECT_GT(g.version(), before);
    EXPECT_FALSE(g.hitTest({20, 10}));
}

TEST(QuadDistortion, MapsThePictureOntoFourCornersWithA7By7Grid) {
    testsupport::TestRuntime t;
    auto picture = std::make_shared<BitmapData>(14, 14, 0xFFFFFFFF);
    picture->fillRect({0, 0, 7, 7}, 0xFFFF0000);  // top-left quarter red
    picture->fillRect({7, 7, 7, 7}, 0xFF0000FF);  // bottom-right quarter blue
    const platform::QuadDistortion quad(picture);
    EXPECT_EQ(quad.triangleCount(), 98);

    // Onto its own rectangle, the picture comes out as it is.
    Shape flat;
    quad.draw(flat.graphics(), {0, 0}, {14, 0}, {14, 14}, {0, 14}, false);
    EXPECT_EQ(render(flat, 14, 14), *picture);

    // Onto a turned quad, each corner carries its part of the picture.
    Shape turned;
    quad.draw(turned.graphics(), {30, 2}, {58, 30}, {30, 58}, {2, 30});
    const BitmapData b = render(turned, 60, 60);
    EXPECT_EQ(b.getPixel32(30, 8), 0xFFFF0000u);   // near the top-left corner
    EXPECT_EQ(b.getPixel32(30, 52), 0xFF0000FFu);  // near the bottom-right corner
    EXPECT_EQ(b.getPixel32(8, 30), 0xFFFFFFFFu);
    EXPECT_EQ(b.getPixel32(3, 3), 0u);  // outside the quad
}
