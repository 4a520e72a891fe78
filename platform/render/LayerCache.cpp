/*
 * Holds one layer with its key; storing another replaces both.
 */
#include "platform/render/LayerCache.h"

namespace platform {

const BitmapData* LayerCache::find(const Key& key, IntRect& area) const {
    if (!key_ || !(*key_ == key)) return nullptr;
    area = area_;
    return &pixels_;
}

const BitmapData& LayerCache::store(Key key, const IntRect& area, BitmapData pixels) {
    key_ = std::move(key);
    area_ = area;
    pixels_ = std::move(pixels);
    return pixels_;
}

bool LayerCache::seenBefore(const Key& key, std::uint64_t collect) {
    if (key_ && *key_ == key) return seenAt_ < collect;
    // Noting a key drops the old pixels, and find then matches that key with an empty area and
    // bitmap until store brings real ones.
    store(key, {}, BitmapData());
    seenAt_ = collect;
    return false;
}

void LayerCache::clear() {
    key_.reset();
    area_ = {};
    pixels_ = BitmapData();
}

}  // namespace platform
