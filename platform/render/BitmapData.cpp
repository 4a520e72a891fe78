/*
 * Keeps a bitmap's pixels together with a short log of which areas changed at which version. The
 * drawing methods cut their rectangle or test their input first and then ask pixelsForWriting for
 * the pixels, which records the change through touch(). changedSince() answers from that log, and
 * isOpaque() uses the version to tell whether its cached answer still holds. Construction,
 * assignment and moves start a new log instead of carrying one over.
 */
#include "platform/render/BitmapData.h"

#include <algorithm>
#include <cstring>

#include "platform/render/BitmapBlitter.h"
#include "platform/render/Pixel.h"
#include "platform/render/PixelRows.h"
#include "platform/render/PixelTransform.h"

namespace platform {

namespace {
// One sequence for all bitmaps, so that a different bitmap never shows the same version.
std::uint64_t nextVersion() {
    // The first number handed out is 1, so 0 stays with default-constructed bitmaps and with an
    // opacity cache that has not been filled yet.
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

BitmapData::BitmapData(int width, int height, std::uint32_t argb)
    : version_(nextVersion()), changesFrom_(version_) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Widened before multiplying, as the product of two large ints would overflow. On the early
    // return the size and the pixels are both still empty, so they agree.
    if (static_cast<long long>(width) * height > kMaxPixels) {
        log.error("a bitmap of {0}x{1} pixels is larger than the limit of {2} pixels; it stays empty", width,
                  height, kMaxPixels);
        return;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height, pixel::fromArgb(argb));
}

// The log and the opacity cache are not copied: the new version differs from the cache's initial
// 0, so isOpaque() scans afresh.
BitmapData::BitmapData(const BitmapData& other)
    : width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels_),
      version_(nextVersion()),
      changesFrom_(version_) {}

BitmapData& BitmapData::operator=(const BitmapData& other) {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    version_ = nextVersion();
    // Must follow the new version, which it takes as the start of the log.
    restartChanges();
    return *this;
}

BitmapData::BitmapData(BitmapData&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      pixels_(std::move(other.pixels_)),
      version_(nextVersion()),
      changesFrom_(version_) {
    other.width_ = other.height_ = 0;
    other.pixels_.clear();
    // The emptied bitmap changes too, so it also needs a new version for its viewers to notice.
    other.version_ = nextVersion();
    other.restartChanges();
}

BitmapData& BitmapData::operator=(BitmapData&& other) noexcept {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = std::move(other.pixels_);
    other.width_ = other.height_ = 0;
    other.pixels_.clear();
    other.version_ = nextVersion();
    other.restartChanges();
    version_ = nextVersion();
    restartChanges();
    return *this;
}

void BitmapData::restartChanges() {
    changeCount_ = 0;
    changesFrom_ = version_;
}

// When the log is full, the oldest entry goes and its version becomes the earliest one that can
// still be answered for. Starting at version 10 with changes 11 to 19, the ninth change drops 11:
// changedSince(11) still unites the areas of 12 to 19, while changedSince(10) gives the whole
// rectangle.
void BitmapData::touch(const IntRect& area) {
    version_ = nextVersion();
    if (changeCount_ == kChangesKept) {
        changesFrom_ = changes_[0].version;
        std::move(changes_.begin() + 1, changes_.end(), changes_.begin());
        --changeCount_;
    }
    changes_[changeCount_++] = {version_, area.intersection(rect())};
}

IntRect BitmapData::changedSince(std::uint64_t version) const {
    if (version >= version_) return {};
    if (version < changesFrom_) return rect();
    IntRect changed;
    for (size_t i = 0; i < changeCount_; ++i)
        if (changes_[i].version > version) changed = changed.united(changes_[i].area);
    return changed;
}

bool BitmapData::isOpaque() const {
    if (opaqueVersion_ != version_) {
        // The empty test is needed because all_of is true for an empty range.
        opaque_ = !isEmpty() && std::all_of(pixels_.begin(), pixels_.end(),
                                            [](std::uint32_t p) { return (p >> 24) == 255; });
        opaqueVersion_ = version_;
    }
    return opaque_;
}

std::uint32_t* BitmapData::pixelsForWriting() {
    return pixelsForWriting(rect());
}

// The pointer is to the bitmap's first pixel, not to the area's corner. The change is recorded
// before the caller writes, so ask again for each round of writing: later writes through a kept
// pointer would leave the version, the log and the opacity cache behind.
std::uint32_t* BitmapData::pixelsForWriting(const IntRect& area) {
    touch(area);
    return pixels_.data();
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixel::toArgb(row(y)[x]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixelsForWriting({x, y, 1, 1})[static_cast<size_t>(y) * width_ + x] = pixel::fromArgb(argb);
}

void BitmapData::fillRect(const IntRect& r, std::uint32_t argb) {
    const IntRect area = r.intersection(rect());
    // Leaving before pixelsForWriting keeps the version unchanged when nothing is filled.
    if (area.isEmpty()) return;
    const std::uint32_t p = pixel::fromArgb(argb);
    std::uint32_t* base = pixelsForWriting(area);
    for (int y = area.y; y < area.bottom(); ++y) {
        std::uint32_t* d = base + static_cast<size_t>(y) * width_ + area.x;
        std::fill(d, d + area.width, p);
    }
}

void BitmapData::copyPixels(const BitmapData& source, const IntRect& sourceRect, int dx, int dy,
                            bool mergeAlpha) {
    // Cut the rectangle to both bitmaps, keeping source and target corners in step.
    IntRect from = sourceRect.intersection(source.rect());
    // With a source rectangle {0, 0, 5, 5} and dx = -3, the target columns -3 to 1 are cut to 0
    // and 1; moving the result back by 3 makes the source start at column 3.
    IntRect to = from.translated(dx - sourceRect.x, dy - sourceRect.y).intersection(rect());
    if (to.isEmpty()) return;
    from = to.translated(sourceRect.x - dx, sourceRect.y - dy);
    // Rows are copied from the top down, so a downward move would overwrite source rows before
    // they are read; memmove protects only within one row. The nested call sees a different source
    // and does not come back here.
    if (&source == this && !mergeAlpha) {
        // Overlapping copy within one bitmap: go through a copy of the source rows.
        const BitmapData copy = source;
        copyPixels(copy, sourceRect, dx, dy, false);
        return;
    }
    std::uint32_t* base = pixelsForWriting(to);
    for (int k = 0; k < to.height; ++k) {
        std::uint32_t* d = base + static_cast<size_t>(to.y + k) * width_ + to.x;
        const std::uint32_t* s = source.row(from.y + k) + from.x;
        if (mergeAlpha) {
            for (int i = 0; i < to.width; ++i)
                d[i] = pixel::over(d[i], s[i]);
        } else {
            std::memmove(d, s, static_cast<size_t>(to.width) * sizeof(std::uint32_t));
        }
    }
}

void BitmapData::draw(const BitmapData& source, const DrawOptions& options) {
    const IntRect clip = options.clip ? IntRect::covering(*options.clip) : rect();
    // The blitter reads source pixels while it writes target pixels, so drawing a bitmap onto
    // itself needs a separate copy to read from.
    if (&source == this) {
        const BitmapData copy = source;
        draw(copy, options);
        return;
    }
    BitmapBlitter::draw(*this, clip, source, options.matrix, PixelTransform(options.colorTransform),
                        options.smoothing);
}

void BitmapData::colorTransform(const IntRect& r, const ColorTransform& transform) {
    const IntRect area = r.intersection(rect());
    const PixelTransform t(transform);
    // An identity transform leaves here as well, so it causes no new version and no redraw.
    if (area.isEmpty() || t.isIdentity()) return;
    std::uint32_t* base = pixelsForWriting(area);
    for (int y = area.y; y < area.bottom(); ++y) {
        std::uint32_t* d = base + static_cast<size_t>(y) * width_ + area.x;
        for (int i = 0; i < area.width; ++i)
            d[i] = t.apply(d[i]);
    }
}

void BitmapData::multiplyAlpha(const BitmapData& coverage) {
    // Rows have no padding, so equal sizes put matching pixels at the same index and one flat pass
    // covers them; with unequal sizes nothing changes, not even the version.
    if (coverage.width_ != width_ || coverage.height_ != height_) return;
    PixelRows::multiplyAlpha(pixelsForWriting(), coverage.pixels(), pixels_.size());
}

}  // namespace platform
