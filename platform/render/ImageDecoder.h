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
// us allocate.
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
};

}  // namespace platform
