/*
 * Turns premultiplied pixels into PNG bytes in memory, and writes those bytes to a file on
 * request. Encoding goes through a temporary buffer of straight-alpha RGBA bytes, which the stb
 * writer compresses and hands back through a callback. Saving encodes first, so a bitmap that
 * yields no bytes leaves an existing file untouched.
 */
#include "platform/render/PngEncoder.h"

#include <fstream>

#include "platform/render/Pixel.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace platform {

std::vector<std::uint8_t> PngEncoder::encode(const BitmapData& bitmap) {
    std::vector<std::uint8_t> out;
    if (bitmap.isEmpty()) return out;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(bitmap.width()) * bitmap.height() * 4);
    const std::uint32_t* p = bitmap.pixels();
    for (size_t i = 0; i < rgba.size() / 4; ++i) {
        const std::uint32_t argb = pixel::toArgb(p[i]);
        rgba[4 * i] = (argb >> 16) & 0xFF;
        rgba[4 * i + 1] = (argb >> 8) & 0xFF;
        rgba[4 * i + 2] = argb & 0xFF;
        rgba[4 * i + 3] = argb >> 24;
    }
    // A captureless lambda converts to the plain function pointer stb expects; the output vector
    // therefore travels through the context argument.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* d = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), d, d + size);
    };
    if (!stbi_write_png_to_func(append, &out, bitmap.width(), bitmap.height(), 4, rgba.data(),
                                bitmap.width() * 4))
        out.clear();
    return out;
}

bool PngEncoder::save(const BitmapData& bitmap, const std::filesystem::path& file, std::string& error) {
    const auto png = encode(bitmap);
    if (png.empty()) {
        error = "the picture has no pixels to write";
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing before the check flushes buffered bytes, so a write that fails only at that point is
    // reported too.
    out.close();
    if (!out) {
        error = "can't write " + file.string();
        return false;
    }
    return true;
}

}  // namespace platform
