#pragma once

#include <memory>
#include <string>

#include "platform/render/BitmapData.h"

namespace platform {

// A picture as it is stored: its PNG bytes and the size its header gives. Loading only checks the
// file's frame (signature, header, end marker and size), so a package or batch never allocates pixels
// for pictures nobody shows; turning the bytes into a bitmap is the image decoder's step.
class Picture {
public:
    // The largest picture we accept, the image decoder's limit.
    static constexpr long long kMaxPixels = 4096LL * 4096LL;

    // Null, with the reason in error, for bytes that are not a whole PNG within the pixel limit (at most
    // kMaxPixels).
    static std::shared_ptr<const Picture> fromPng(std::string bytes, std::string& error,
                                                  long long maxPixels = kMaxPixels);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& bytes() const { return bytes_; }
    // The pixels, decoded on first use and shared by every user: decoded again only once all of them
    // have let go, so pictures nobody shows hold no pixels. Null, with the reason in error, for bytes
    // that do not decode.
    std::shared_ptr<BitmapData> bitmap(std::string& error) const;

private:
    Picture(std::string bytes, int width, int height)
        : bytes_(std::move(bytes)), width_(width), height_(height) {}

    std::string bytes_;
    int width_;
    int height_;
    mutable std::weak_ptr<BitmapData> decoded_;
};

}  // namespace platform
