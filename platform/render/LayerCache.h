#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/render/BitmapData.h"
#include "platform/render/Filter.h"
#include "platform/render/IntRect.h"

namespace platform {

// An object's layer as the stage renderer last composed it whole (filters and mask applied, its own
// opacity and colour transform not), kept while the object shows the same content through the same
// transform: drawing it again is then a blit. Or, for a plain scaled picture, the picture as drawn.
class LayerCache {
public:
    // What the layer was made from: the object's transform to the target, the stamp of its content
    // (DamageTracker::contentStamp) and its own settings that shape the layer; picture: the picture
    // drawn alone.
    struct Key {
        Matrix matrix;
        std::uint64_t stamp = 0;
        std::vector<std::shared_ptr<const Filter>> filters;
        std::optional<Rectangle> scrollRect;
        bool picture = false;
        bool operator==(const Key& o) const {
            return matrix == o.matrix && stamp == o.stamp && filters == o.filters &&
                   scrollRect == o.scrollRect && picture == o.picture;
        }
    };

    // The layer made from the key, with its area in target pixels; null when it was made from another.
    const BitmapData* find(const Key& key, IntRect& area) const;
    // Keeps the layer in place of the one before; returns it.
    const BitmapData& store(Key key, const IntRect& area, BitmapData pixels);
    // Whether the key was noted in a frame before the one of collect (DamageTracker's collect number);
    // a key other than the one kept is noted, in place of the layer.
    bool seenBefore(const Key& key, std::uint64_t collect);
    void clear();

private:
    std::optional<Key> key_;
    IntRect area_;
    BitmapData pixels_;
    std::uint64_t seenAt_ = 0;
};

}  // namespace platform
