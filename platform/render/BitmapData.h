#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/log/Logger.h"
#include "platform/render/DrawOptions.h"
#include "platform/render/IntRect.h"

namespace platform {

// A picture of premultiplied RGBA8 pixels (see Pixel.h), row after row without padding. Colours in and
// out of the API are 0xAARRGGBB, unpremultiplied. Every change gives the bitmap a new version, which
// is how the display tree sees that a shown bitmap must be drawn again; the last few changes keep the
// rectangle they touched, so that a bitmap changed in part is drawn again only there.
class BitmapData {
public:
    // The largest bitmap we allocate; larger requests give an empty bitmap and log an error.
    static constexpr long long kMaxPixels = 8192LL * 8192LL;

    BitmapData() = default;
    BitmapData(int width, int height, std::uint32_t argb = 0);
    BitmapData(const BitmapData& other);
    BitmapData& operator=(const BitmapData& other);
    // Moves the pixels without copying them; the moved-to bitmap counts as changed, the other is empty.
    BitmapData(BitmapData&& other) noexcept;
    BitmapData& operator=(BitmapData&& other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    IntRect rect() const { return {0, 0, width_, height_}; }
    std::uint64_t version() const { return version_; }

    const std::uint32_t* pixels() const { return pixels_.data(); }
    const std::uint32_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    // For writing pixels directly; counts as a change of the whole bitmap.
    std::uint32_t* pixelsForWriting();
    std::uint32_t* rowForWriting(int y) { return pixelsForWriting() + static_cast<size_t>(y) * width_; }
    // For writing pixels directly within area alone; counts as a change of that area.
    std::uint32_t* pixelsForWriting(const IntRect& area);
    // What changed since the bitmap had the version: nothing when it still has it, the whole rectangle
    // when the changes since are no longer known. Only versions this bitmap had tell anything.
    IntRect changedSince(std::uint64_t version) const;

    // 0xAARRGGBB; 0 outside the bitmap.
    std::uint32_t getPixel32(int x, int y) const;
    // 0xRRGGBB, the alpha left out.
    std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    void setPixel32(int x, int y, std::uint32_t argb);
    // Replaces the pixels of the rectangle (cut to the bitmap) with the colour.
    void fillRect(const IntRect& r, std::uint32_t argb);
    void fill(std::uint32_t argb) { fillRect(rect(), argb); }
    // Puts the source's rectangle at (dx, dy): replacing the pixels, or drawn over them with mergeAlpha.
    void copyPixels(const BitmapData& source, const IntRect& sourceRect, int dx, int dy,
                    bool mergeAlpha = false);
    // Draws the source over this bitmap, transformed.
    void draw(const BitmapData& source, const DrawOptions& options = {});
    void colorTransform(const IntRect& r, const ColorTransform& transform);
    // Multiplies every pixel by the alpha of the same pixel of the coverage bitmap (equal size).
    void multiplyAlpha(const BitmapData& coverage);

    // Whether every pixel is fully opaque (worked out once per version).
    bool isOpaque() const;

    bool operator==(const BitmapData& o) const {
        return width_ == o.width_ && height_ == o.height_ && pixels_ == o.pixels_;
    }

private:
    // Changes remembered with the area they touched.
    static constexpr size_t kChangesKept = 8;
    struct Change {
        std::uint64_t version = 0;
        IntRect area;
    };

    void touch(const IntRect& area);
    // Forgets every change: what came before the current version counts as a change of everything.
    void restartChanges();

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 0;
    std::array<Change, kChangesKept> changes_;  // oldest first
    size_t changeCount_ = 0;
    // The version the bitmap had before the oldest change kept.
    std::uint64_t changesFrom_ = 0;
    mutable std::uint64_t opaqueVersion_ = 0;
    mutable bool opaque_ = false;
    Logger log{"platform.render::BitmapData"};
};

}  // namespace platform
