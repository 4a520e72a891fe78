/*
 * Turns PNG or JPEG bytes into a premultiplied bitmap, with the cheap checks first: input size,
 * then the header's dimensions, then the full decoding. Each failure returns early with a message
 * and a null bitmap. The stb_image implementation is compiled here, so no other source of the
 * program may define STB_IMAGE_IMPLEMENTATION as well.
 */
#include "platform/render/ImageDecoder.h"

#include <algorithm>
#include <climits>

#include "platform/render/Pixel.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace platform {

ImageDecoder::Result ImageDecoder::decode(const std::uint8_t* data, std::size_t size, long long maxPixels) {
    Result result;
    if (!data || size == 0) {
        result.error = "the picture is empty";
        return result;
    }
    // stb_image takes the length as an int, so a larger size would be cut by the cast.
    if (size > static_cast<std::size_t>(INT_MAX)) {
        result.error = "the picture file is too large";
        return result;
    }
    const int length = static_cast<int>(size);
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        result.error = std::string("not a PNG or JPEG picture (") + stbi_failure_reason() + ")";
        return result;
    }
    // Widened before multiplying: 65536x65536 would overflow an int.
    const long long pixels = static_cast<long long>(w) * h;
    // A caller can lower the limit but not raise it above what BitmapData allows.
    const long long limit = std::min(maxPixels, BitmapData::kMaxPixels);
    if (pixels > limit) {
        result.error = "the picture of " + std::to_string(w) + "x" + std::to_string(h) +
                       " pixels is larger than the limit of " + std::to_string(limit) + " pixels";
        return result;
    }
    // Asking for 4 channels gives RGBA for every input, with alpha 255 where the picture has none.
    stbi_uc* rgba = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!rgba) {
        result.error = std::string("can't decode the picture (") + stbi_failure_reason() + ")";
        return result;
    }
    auto bitmap = std::make_shared<BitmapData>(w, h);
    std::uint32_t* out = bitmap->pixelsForWriting();
    for (long long i = 0; i < pixels; ++i) {
        const stbi_uc* p = rgba + 4 * i;
        const std::uint32_t a = p[3];
        // Colours are multiplied by alpha: red 200 at alpha 128 becomes about 100, while opaque
        // pixels keep their values.
        out[i] = pixel::pack(pixel::div255(p[0] * a), pixel::div255(p[1] * a), pixel::div255(p[2] * a), a);
    }
    stbi_image_free(rgba);
    result.bitmap = std::move(bitmap);
    return result;
}

}  // namespace platform
