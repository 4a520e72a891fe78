#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/BitmapData.h"

namespace platform {

// Encodes a bitmap as a PNG with alpha (the colours unpremultiplied).
class PngEncoder {
public:
    // The file's bytes; empty when the bitmap is empty or encoding failed.
    static std::vector<std::uint8_t> encode(const BitmapData& bitmap);
};

}  // namespace platform
