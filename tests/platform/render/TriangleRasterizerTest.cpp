/*
 * Draws textured triangle meshes twice over the same noisy background, once with
 * TriangleRasterizer and once with a plain reference loop, and requires identical pixels. The
 * reference first counts how many triangles use each edge, since outline edges are softened by
 * coverage while shared ones are given to one side, and then goes through the triangles in index
 * order. Meshes come from a helper that cuts quads into cells or from hand-written triangles, and
 * their textures from a seeded generator. Changing a formula or its order of evaluation on one
 * side alone can upset the exact match.
 */
#include "platform/render/TriangleRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "platform/render/Pixel.h"
#include "tests/support/GoldenImage.h"

namespace pixel = platform::pixel;
using platform::BitmapData;
using platform::IntRect;
using platform::Point;

namespace {

// Orders points by x, then by y. This gives an edge one direction, whichever of its triangles
// asks.
bool before(const Point& a, const Point& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

// The smoothed mesh one pixel at a time, straight from its definition: each pixel centre's edge
// functions, the outline edges' coverage and the shared edges' claim, and the bilinear mix of the
// texture at the barycentric place. The rasterizer works out runs of pixels in vector lanes; it must
// give exactly these pixels.
void drawOneAtATime(BitmapData& target, const BitmapData& tex, const std::vector<Point>& p,
                    const std::vector<Point>& uv, const std::vector<int>& indices) {
    using Key = std::pair<std::pair<double, double>, std::pair<double, double>>;
    // Edges are matched by the exact coordinates of their ends, in either direction and not by
    // index, so vertices repeated at the same place still make a shared edge.
    auto key = [](Point a, Point b) {
        if (before(b, a)) std::swap(a, b);
        return Key{{a.x, a.y}, {b.x, b.y}};
    };
    // Has to be complete before the first triangle is drawn, because a later triangle may turn an
    // edge from outline into shared.
    std::map<Key, int> uses;
    for (size_t t = 0; t < indices.size(); t += 3)
        for (int k = 0; k < 3; ++k)
            ++uses[key(p[size_t(indices[t + k])], p[size_t(indices[t + (k + 1) % 3])])];
    for (size_t t = 0; t < indices.size(); t += 3) {
        const Point c[3] = {p[size_t(indices[t])], p[size_t(indices[t + 1])], p[size_t(indices[t + 2])]};
        const Point q[3] = {uv[size_t(indices[t])], uv[size_t(indices[t + 1])], uv[size_t(indices[t + 2])]};
        // Twice the signed area. Its sign tells which way the corners turn, and its size equals
        // the sum of the three edge values that is divided by below, so zero must be skipped.
        const double area2 = (c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[1].y - c[0].y) * (c[2].x - c[0].x);
        if (area2 == 0) continue;
        const double minX = std::min({c[0].x, c[1].x, c[2].x}), maxX = std::max({c[0].x, c[1].x, c[2].x});
        const double minY = std::min({c[0].y, c[1].y, c[2].y}), maxY = std::max({c[0].y, c[1].y, c[2].y});
        // Softened outlines reach half a pixel outside the triangle, so the box grows by that much
        // on each side. Clipping to the target keeps the writes inside it.
        const IntRect box = IntRect::covering({minX - 0.5, minY - 0.5, maxX - minX + 1, maxY - minY + 1})
                                .intersection(target.rect());
        for (int y = box.y; y < box.bottom(); ++y)
            for (int x = box.x; x < box.right(); ++x) {
                double w[3];
                // The least coverage of the outline edges: distance from the edge in pixels plus
                // 0.5, held to 0..1. A centre on the edge gives 0.5, one a quarter pixel inside
                // gives 0.75, which becomes 191 of 255.
                double coverage = 1;
                bool mine = true;
                for (int k = 0; k < 3; ++k) {
                    const Point& a = c[k];
                    const Point& b = c[(k + 1) % 3];
                    // Measured from the same end by both neighbours, v comes out the same to the
                    // last bit, so rounding can neither open a gap nor claim a pixel twice.
                    const Point from = before(a, b) ? a : b, to = before(a, b) ? b : a;
                    // Makes the value positive on the inner side, whichever way the triangle
                    // turns.
                    const double sign = (before(a, b) ? 1 : -1) * (area2 > 0 ? 1 : -1);
                    const double v =
                        (to.x - from.x) * (y + 0.5 - from.y) - (to.y - from.y) * (x + 0.5 - from.x);
                    w[k] = sign * v;
                    // A centre exactly on a shared edge goes to the side whose sign is positive;
                    // the neighbour across has the opposite sign. Softening these edges instead
                    // would leave a seam, as two layers of half coverage let a quarter of the
                    // background through.
                    if (uses[key(a, b)] > 1)
                        mine = mine && (w[k] > 0 || (v == 0 && sign > 0));
                    else
                        coverage = std::min(coverage,
                                            std::clamp(w[k] * (1 / Point::distance(a, b)) + 0.5, 0.0, 1.0));
                }
                if (!mine || coverage <= 0) continue;
                const double total = w[0] + w[1] + w[2];
                // An edge's value weighs the corner opposite to it: w[0] belongs to the edge from
                // corner 0 to 1 and so weighs corner 2. Just outside an outline edge a weight can
                // be negative, and the clamping of sx and sy then keeps the texture place valid.
                const double b0 = w[1] / total, b1 = w[2] / total, b2 = w[0] / total;
                const double u = b0 * q[0].x + b1 * q[1].x + b2 * q[2].x;
                const double v = b0 * q[0].y + b1 * q[1].y + b2 * q[2].y;
                const double sx = std::clamp(u * tex.width() - 0.5, 0.0, tex.width() - 1.0);
                const double sy = std::clamp(v * tex.height() - 0.5, 0.0, tex.height() - 1.0);
                const int x0 = int(sx), y0 = int(sy);
                // At the last column or row the neighbour is the pixel itself, which also covers a
                // texture of 1 x 1.
                const int x1 = std::min(x0 + 1, tex.width() - 1), y1 = std::min(y0 + 1, tex.height() - 1);
                // Rounding can give 256, a full step to the neighbour, without moving x0.
                const auto fx = std::uint32_t(std::lround((sx - x0) * 256));
                const auto fy = std::uint32_t(std::lround((sy - y0) * 256));
                std::uint32_t s = pixel::mix(pixel::mix(tex.row(y0)[x0], tex.row(y0)[x1], fx),
                                             pixel::mix(tex.row(y1)[x0], tex.row(y1)[x1], fx), fy);
                const auto cover = std::uint32_t(std::lround(coverage * 255));
                if (cover < 255) s = pixel::scale(s, cover);
                std::uint32_t& out = target.pixelsForWriting(target.rect())[size_t(y) * target.width() + x];
                out = pixel::over(out, s);
            }
    }
}

// Fills a picture row by row from the generator, so its size and translucency decide how many
// numbers are used up and what later pictures look like.
BitmapData noise(std::mt19937& random, int w, int h, bool translucent) {
    BitmapData b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = translucent ? random() % 256 : 255;
            b.setPixel32(x, y, (a << 24) | (random() & 0xFFFFFF));
        }
    return b;
}

// A quad of corners a, b, c, d cut into cells x cells, two triangles each, as QuadDistortion does.
void grid(std::vector<Point>& p, std::vector<Point>& uv, std::vector<int>& indices, Point a, Point b, Point c,
          Point d, int cells) {
    // The new points go behind those already in the lists, so the indices have to start from
    // there.
    const int base = int(p.size());
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const double u = double(i) / cells, v = double(j) / cells;
            // Mixes along a to b and along d to c, then between the two, so the corners are
            // expected in order around the quad.
            p.push_back((a * (1 - u) + b * u) * (1 - v) + (d * (1 - u) + c * u) * v);
            uv.push_back({u, v});
        }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // The cell's first corner, with cells + 1 points to a row. With 4 cells, k = 0 gives
            // the triangles 0, 1, 5 and 1, 6, 5, which share the diagonal from 1 to 5.
            const int k = base + j * (cells + 1) + i;
            indices.insert(indices.end(), {k, k + 1, k + cells + 1, k + 1, k + cells + 2, k + cells + 1});
        }
}

struct Mesh {
    const char* what;
    // Both lists run in parallel; uvs are fractions of the texture's size.
    std::vector<Point> positions, uvs;
    std::vector<int> indices;
    int texWidth, texHeight;
    bool translucent;
};

}  // namespace

TEST(TriangleRasterizer, SmoothedMeshesGiveThePixelsOfOnePixelAtATime) {
    std::vector<Mesh> meshes;
    {
        Mesh m{"a picture on a skewed quad in 7 x 7 cells", {}, {}, {}, 37, 23, false};
        grid(m.positions, m.uvs, m.indices, {13.3, 9.1}, {151.7, 3.4}, {147.2, 88.6}, {5.9, 71.2}, 7);
        meshes.push_back(m);
    }
    {
        Mesh m{"a translucent picture magnified, turned half over", {}, {}, {}, 5, 4, true};
        grid(m.positions, m.uvs, m.indices, {150, 80}, {20, 70}, {30, 10}, {140, 4}, 3);
        meshes.push_back(m);
    }
    {
        // Corners on pixel centres and diagonals through them: edge functions of exactly 0.
        Mesh m{"squares cut on the diagonal through pixel centres", {}, {}, {}, 16, 16, false};
        // 64 pixels in 4 cells put the vertices 16 apart at halves, values a double holds exactly,
        // so the zeros really occur.
        grid(m.positions, m.uvs, m.indices, {10.5, 10.5}, {74.5, 10.5}, {74.5, 74.5}, {10.5, 74.5}, 4);
        meshes.push_back(m);
    }
    // The two triangles share no edge, so this mesh is softened on all sides.
    meshes.push_back({"a sliver, a triangle beyond the target and texture places beyond 0..1",
                      {{3, 5}, {158, 7.25}, {4, 5.75}, {-40, -30}, {200, 20}, {60, 140}},
                      {{0, 0}, {1, 0}, {0, 1}, {-0.5, -0.25}, {1.75, 0.5}, {0.5, 2}},
                      {0, 1, 2, 3, 4, 5},
                      9,
                      7,
                      true});
    meshes.push_back({"a texture one pixel wide and high",
                      {{20.2, 30.7}, {90.1, 12.3}, {60.6, 80.8}},
                      {{0, 0}, {1, 0}, {0.5, 1}},
                      {0, 1, 2},
                      1,
                      1,
                      true});
    // One generator serves all meshes in turn, so a mesh inserted earlier changes the noise of
    // those after it.
    std::mt19937 random(7);
    for (const Mesh& m : meshes) {
        SCOPED_TRACE(m.what);
        const BitmapData texture = noise(random, m.texWidth, m.texHeight, m.translucent);
        // Over a picture of its own, so that the blending counts too.
        const BitmapData start = noise(random, 160, 96, true);
        BitmapData fast = start, slow = start;
        platform::TriangleRasterizer::draw(fast, fast.rect(), texture, m.positions, m.uvs, m.indices, true);
        drawOneAtATime(slow, texture, m.positions, m.uvs, m.indices);
        EXPECT_EQ(testsupport::maxDifference(fast, slow), 0);
        // Without this, two pictures left undrawn would count as a match.
        EXPECT_GT(testsupport::maxDifference(fast, start), 0);
    }
}
