/*
 * Keeps rendered glyph masks so that repeated text need not be rasterized again. A request becomes
 * a key of font id, glyph and rounded size; a miss renders the mask and adds its cost to the
 * running total.
 */
#include "platform/text/GlyphCache.h"

#include <cmath>

#include "platform/core/Runtime.h"

namespace platform {

GlyphCache& GlyphCache::current() {
    Runtime& runtime = Runtime::current();
    if (GlyphCache* existing = runtime.find<GlyphCache>()) return *existing;
    auto made = std::make_shared<GlyphCache>();
    runtime.provide<GlyphCache>(made);
    return *made;
}

std::size_t GlyphCache::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = k.font * 0x9E3779B97F4A7C15ull;
    h ^= (std::uint64_t{k.glyph} << 24) ^ k.size;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

std::shared_ptr<const GlyphMask> GlyphCache::mask(const Font& font, std::uint32_t glyph, double size) {
    const double clamped = Font::clampSize(size);
    // Size 12.3 gives 787.2, stored as 787.
    const Key key{font.id(), glyph, static_cast<std::uint32_t>(std::lround(clamped * 64))};
    if (auto it = masks_.find(key); it != masks_.end()) return it->second;
    // Rendering uses the rounded size, so the mask does not depend on which request came first.
    auto made = std::make_shared<const GlyphMask>(font.rasterize(glyph, key.size / 64.0));
    const std::size_t cost = made->coverage.size() + sizeof(GlyphMask);
    // A mask larger than the whole budget is still stored, alone.
    if (bytes_ + cost > budget_) clear();
    masks_.emplace(key, made);
    bytes_ += cost;
    return made;
}

void GlyphCache::clear() {
    masks_.clear();
    bytes_ = 0;
}

}  // namespace platform
