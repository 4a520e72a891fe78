#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/BitmapData.h"

namespace platform {

// Decodes PNG and JPEG pictures (told apart by their content) into bitmaps with alpha. A picture of
// more pixels than the limit is refused before anything is decoded, so a hostile header cannot make
// us allocate. JPEG goes to the host's JpegDecoding when the run has one; PNG, and JPEG without it,
// go to stb_image after the checks of PngCheck and JpegCheck.
class ImageDecoder {
public:
    static constexpr long long kDefaultMaxPixels = 4096LL * 4096LL;

    struct Result {
        std::shared_ptr<BitmapData> bitmap;  // null on failure
        std::string error;                   // why it failed; empty on success
    };

    static Result decode(const std::uint8_t* data, std::size_t size, long long maxPixels = kDefaultMaxPixels);
    static Result decode(const std::vector<std::uint8_t>& bytes, long long maxPixels = kDefaultMaxPixels) {
        return decode(bytes.data(), bytes.size(), maxPixels);
    }

    // For decoders: the refusal of a header's size beyond the limit in force ("the picture of 5000x5000
    // pixels is larger than the limit of 16777216 pixels"), empty when it is within.
    static std::string sizeRefusal(long long width, long long height, long long maxPixels);
    // For decoders: the bitmap of unpremultiplied RGBA bytes, four a pixel, row after row.
    static std::shared_ptr<BitmapData> fromRgba(int width, int height, const std::uint8_t* rgba);
};

}  // namespace platform
