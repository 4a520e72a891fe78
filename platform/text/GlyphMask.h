#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The antialiased coverage of one glyph at one size: 0 (no ink) to 255 (full ink), row by row. The
// mask's top-left corner lies at (left, top) from the pen position on the baseline; top is negative
// for ink above the baseline.
struct GlyphMask {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;

    bool isEmpty() const { return width == 0 || height == 0; }
    std::uint8_t at(int x, int y) const { return coverage[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace platform
