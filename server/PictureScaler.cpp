/*
 * Checks an uploaded PNG, decodes it once to RGBA and makes the two smaller sizes from those same
 * pixels. The original is passed on byte for byte, never encoded again. Checks run from cheap to
 * costly: signature, header, side lengths, then the full decoding.
 */
#include "server/PictureScaler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// Internal linkage, so this copy of stb never clashes with another one linked into the same program.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace server {

namespace {

std::string scaledCopy(const std::string& original, const unsigned char* pixels, int width, int height,
                       int targetWidth) {
    // A picture is never enlarged: one that is narrow enough keeps its own bytes for this size.
    if (width <= targetWidth) return original;
    // Keeps the proportions: 1000 x 300 at a target width of 400 gives 120 rows. A 4000 x 2 strip
    // would round to 0, so at least one row is kept.
    const int targetHeight = std::max(1, static_cast<int>(std::lround(double(targetWidth) * height / width)));
    std::vector<unsigned char> scaled(static_cast<size_t>(targetWidth) * targetHeight * 4);
    // The zero strides mean tightly packed rows. Of the 4 channels, number 3 is alpha, which is
    // filtered linearly while the colours are treated as sRGB.
    stbir_resize_uint8_srgb(pixels, width, height, 0, scaled.data(), targetWidth, targetHeight, 0, 4, 3, 0);
    return PictureScaler::encode(scaled.data(), targetWidth, targetHeight);
}

}  // namespace

std::optional<PictureScaler::Sizes> PictureScaler::scale(const std::string& png, std::string* error) {
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* bytes = reinterpret_cast<const unsigned char*>(png.data());
    // stb takes the length as an int, so it is capped well within that range.
    const int size = static_cast<int>(std::min<size_t>(png.size(), 1u << 30));
    int width = 0, height = 0, channels = 0;
    if (png.size() < sizeof kSignature || !std::equal(kSignature, kSignature + sizeof kSignature, bytes) ||
        !stbi_info_from_memory(bytes, size, &width, &height, &channels)) {
        if (error) *error = "the picture is not a PNG";
        return std::nullopt;
    }
    // The sides come from the header alone, so an oversized picture is refused before its pixels
    // are allocated. At 4096 x 4096 they take 64 MiB.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        if (error) *error = "the picture is larger than 4096 x 4096";
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the file holds, which scaledCopy relies on.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes, size, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        if (error) *error = "the picture cannot be decoded";
        return std::nullopt;
    }
    Sizes sizes;
    sizes.original = png;
    sizes.medium = scaledCopy(png, pixels.get(), width, height, kMediumWidth);
    sizes.small = scaledCopy(png, pixels.get(), width, height, kSmallWidth);
    return sizes;
}

// Expects packed RGBA rows of width * 4 bytes. The text stays empty when stb cannot encode them.
std::string PictureScaler::encode(const unsigned char* rgba, int width, int height) {
    std::string out;
    stbi_write_png_to_func(
        [](void* target, void* data, int size) {
            static_cast<std::string*>(target)->append(static_cast<const char*>(data),
                                                      static_cast<size_t>(size));
        },
        &out, width, height, 4, rgba, width * 4);
    return out;
}

}  // namespace server
