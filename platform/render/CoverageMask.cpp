/*
 * Coverage lies row by row in one array addressed by target coordinates; copying, clearing and
 * painting first cut their region to the area held, so it may stick out.
 */
#include "platform/render/CoverageMask.h"

#include <algorithm>

#include "platform/render/PixelRows.h"

namespace platform {

CoverageMask::CoverageMask(const IntRect& area)
    : area_(area.isEmpty() ? IntRect{} : area), values_(static_cast<size_t>(area_.area()), 0) {}

// Growing replaces the storage, so pointers taken from row() before it dangle; an area already
// held changes nothing.
void CoverageMask::extendTo(const IntRect& area) {
    const IntRect grown = area_.united(area);
    if (grown == area_) return;
    CoverageMask bigger(grown);
    // The row width may differ, so rows move one by one: from x 5 grown to x 2, old values start 3
    // cells in.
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
    const IntRect area = region.intersection(area_).intersection(target.rect().translated(originX, originY));
    if (area.isEmpty()) return;
    std::uint32_t* base = target.pixelsForWriting(area.translated(-originX, -originY));
    for (int y = area.y; y < area.bottom(); ++y) {
        // base is the bitmap's first pixel, not the area's: with originX 10, mask x 14 is target
        // column 4.
        std::uint32_t* out = base + static_cast<size_t>(y - originY) * target.width() + (area.x - originX);
        PixelRows::paintCoverage(out, row(y) + (area.x - area_.x), area.width, colour, replace);
    }
}

}  // namespace platform
