/*
 * Turns the bytes of a picture file into a premultiplied bitmap, or into an error text. The
 * leading bytes choose the route: a JPEG goes to the host's decoder if the runtime has one,
 * otherwise JPEG and PNG pass their structure check and then reach stb_image. Failures travel back
 * as a Result with a null bitmap, so callers test the pointer before using it.
 */
#include "platform/render/ImageDecoder.h"

#include <algorithm>
#include <climits>

#include "platform/core/Runtime.h"
#include "platform/render/JpegCheck.h"
#include "platform/render/JpegDecoding.h"
#include "platform/render/Pixel.h"
#include "platform/render/PngCheck.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace platform {

namespace {

// As stb_image tells them: a JPEG starts with its start marker, which may have fill bytes before it;
// a PNG with its signature.
bool isJpeg(const std::uint8_t* data, std::size_t size) {
    return JpegCheck::startsWithMarker(data, size);
}

bool isPng(const std::uint8_t* data, std::size_t size) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= sizeof kSignature && std::equal(kSignature, kSignature + sizeof kSignature, data);
}

ImageDecoder::Result failure(std::string why) {
    return {nullptr, std::move(why)};
}

ImageDecoder::Result decodeWithStb(const std::uint8_t* data, int length, long long limit) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels))
        return failure(std::string("not a PNG or JPEG picture (") + stbi_failure_reason() + ")");
    if (std::string why = ImageDecoder::sizeRefusal(w, h, limit); !why.empty()) return failure(why);
    // Asking for 4 channels gives RGBA whatever the file holds, which is the layout fromRgba
    // reads.
    stbi_uc* rgba = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!rgba) return failure(std::string("can't decode the picture (") + stbi_failure_reason() + ")");
    ImageDecoder::Result result{ImageDecoder::fromRgba(w, h, rgba), {}};
    // fromRgba has written its own pixels by now, so the decoder's buffer can go.
    stbi_image_free(rgba);
    return result;
}

}  // namespace

ImageDecoder::Result ImageDecoder::decode(const std::uint8_t* data, std::size_t size, long long maxPixels) {
    if (!data || size == 0) return failure("the picture is empty");
    // stb_image takes its length as an int, so this test must come before the casts of size below.
    if (size > static_cast<std::size_t>(INT_MAX)) return failure("the picture file is too large");
    // A caller can lower the limit but not raise it above what a bitmap may hold.
    const long long limit = std::min(maxPixels, BitmapData::kMaxPixels);
    if (isJpeg(data, size)) {
        // The host's answer is final: its failure is returned too, without a second try through
        // stb_image.
        if (Runtime* runtime = Runtime::currentOrNull())
            if (JpegDecoding* jpeg = runtime->find<JpegDecoding>()) return jpeg->decode(data, size, limit);
        if (std::string why = JpegCheck::refusal(data, size); !why.empty())
            return failure("a damaged JPEG picture (" + why + ")");
        return decodeWithStb(data, static_cast<int>(size), limit);
    }
    // Filled by PngCheck when other bytes are to be decoded in place of the file's; left empty,
    // the file's own bytes are used.
    std::vector<std::uint8_t> cleaned;
    if (isPng(data, size)) {
        if (std::string why = PngCheck::refusal(data, size, cleaned); !why.empty())
            return failure("a damaged PNG picture (" + why + ")");
        if (!cleaned.empty()) return decodeWithStb(cleaned.data(), static_cast<int>(cleaned.size()), limit);
    }
    // Bytes of neither format also arrive here, and stb_image's header reading turns them down.
    return decodeWithStb(data, static_cast<int>(size), limit);
}

std::string ImageDecoder::sizeRefusal(long long width, long long height, long long maxPixels) {
    // A picture exactly at the limit passes: 4096x4096 is 16777216 pixels.
    if (width * height <= maxPixels) return {};
    return "the picture of " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels is larger than the limit of " + std::to_string(maxPixels) + " pixels";
}

std::shared_ptr<BitmapData> ImageDecoder::fromRgba(int width, int height, const std::uint8_t* rgba) {
    auto bitmap = std::make_shared<BitmapData>(width, height);
    std::uint32_t* out = bitmap->pixelsForWriting();
    const long long pixels = static_cast<long long>(width) * height;
    for (long long i = 0; i < pixels; ++i) {
        const std::uint8_t* p = rgba + 4 * i;
        const std::uint32_t a = p[3];
        // Colours are multiplied by alpha here: red 200 with alpha 128 is stored as div255(25600)
        // = 100.
        out[i] = pixel::pack(pixel::div255(p[0] * a), pixel::div255(p[1] * a), pixel::div255(p[2] * a), a);
    }
    return bitmap;
}

}  // namespace platform
