/*
 * Keeps one coverage byte per pixel, rows packed without padding, and turns those bytes into
 * colour on a bitmap. A new mask covers nothing until something writes through row(). Copying,
 * clearing and painting first cut their rectangles to the mask's area, because row() checks no
 * bounds.
 */
#include "platform/render/CoverageMask.h"

#include <algorithm>
#include <array>

#include "platform/render/Pixel.h"

namespace platform {

CoverageMask::CoverageMask(const IntRect& area)
    : area_(area.isEmpty() ? IntRect{} : area), values_(static_cast<size_t>(area_.area()), 0) {}

// Growing takes the bounding rectangle of both areas, with 0 in every new pixel. It replaces the
// storage, so row pointers taken earlier no longer hold.
void CoverageMask::extendTo(const IntRect& area) {
    const IntRect grown = area_.united(area);
    if (grown == area_) return;
    CoverageMask bigger(grown);
    for (int y = area_.y; y < area_.bottom(); ++y)
        std::copy(row(y), row(y) + area_.width, bigger.row(y) + (area_.x - grown.x));
    *this = std::move(bigger);
}

void CoverageMask::copyFrom(const CoverageMask& source) {
    const IntRect both = area_.intersection(source.area_);
    for (int y = both.y; y < both.bottom(); ++y) {
        const std::uint8_t* from = source.row(y) + (both.x - source.area_.x);
        std::copy(from, from + both.width, row(y) + (both.x - area_.x));
    }
}

void CoverageMask::clear(const IntRect& region) {
    const IntRect cut = region.intersection(area_);
    for (int y = cut.y; y < cut.bottom(); ++y)
        std::fill_n(row(y) + (cut.x - area_.x), cut.width, std::uint8_t{0});
}

void CoverageMask::paint(BitmapData& target, int originX, int originY, const IntRect& region,
                         std::uint32_t colour, bool replace) const {
    // The target's rectangle is moved into mask coordinates, so all three rectangles can be cut
    // together.
    const IntRect area = region.intersection(area_).intersection(target.rect().translated(originX, originY));
    if (area.isEmpty()) return;
    // The colour at every coverage, worked out once when the area is larger than the table.
    std::array<std::uint32_t, 256> shades;
    // An area of 20x20 (400 pixels) uses the table; 16x16 (256) doesn't, as filling it would cost
    // as many scalings as it saves.
    const bool table = area.area() > static_cast<long long>(shades.size());
    auto shade = [colour](std::uint8_t c) { return c == 255 ? colour : pixel::scale(colour, c); };
    if (table)
        for (size_t c = 0; c < shades.size(); ++c)
            shades[c] = shade(static_cast<std::uint8_t>(c));
    std::uint32_t* base = target.pixelsForWriting(area.translated(-originX, -originY));
    for (int y = area.y; y < area.bottom(); ++y) {
        const std::uint8_t* cov = row(y) + (area.x - area_.x);
        std::uint32_t* out = base + static_cast<size_t>(y - originY) * target.width() + (area.x - originX);
        for (int i = 0; i < area.width; ++i) {
            // With replace, uncovered pixels must be written as well, or the old picture would
            // stay there.
            if (cov[i] == 0 && !replace) continue;
            const std::uint32_t s = table ? shades[cov[i]] : shade(cov[i]);
            out[i] = replace ? s : pixel::over(out[i], s);
        }
    }
}

}  // namespace platform
