#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/text/Font.h"
#include "platform/text/GlyphMask.h"

namespace platform {

// Coverage masks by font (which fixes the weight), glyph and size. When the masks outgrow the
// budget the cache starts afresh; masks handed out stay valid as long as their holders keep them.
class GlyphCache {
public:
    static constexpr std::size_t DEFAULT_BUDGET = 8u << 20;

    explicit GlyphCache(std::size_t budgetBytes = DEFAULT_BUDGET) : budget_(budgetBytes) {}

    // The cache of the current Runtime, a service made on first use, which text fields share.
    static GlyphCache& current();

    std::shared_ptr<const GlyphMask> mask(const Font& font, std::uint32_t glyph, double size);
    std::size_t count() const { return masks_.size(); }
    std::size_t bytes() const { return bytes_; }
    void clear();

private:
    struct Key {
        std::uint64_t font;
        std::uint32_t glyph;
        // The clamped size in 1/64 pixels, so sizes that draw alike share a mask.
        std::uint32_t size;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    std::unordered_map<Key, std::shared_ptr<const GlyphMask>, KeyHash> masks_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
};

}  // namespace platform
