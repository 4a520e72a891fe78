#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/BitmapData.h"

namespace platform {

// Encodes a bitmap as a PNG with alpha (the colours unpremultiplied).
class PngEncoder {
public:
    // The file's bytes; empty when the bitmap is empty or encoding failed.
    static std::vector<std::uint8_t> encode(const BitmapData& bitmap);
    // Writes the bitmap as a PNG file; false with the reason when it could not.
    static bool save(const BitmapData& bitmap, const std::filesystem::path& file, std::string& error);
};

}  // namespace platform
