#pragma once

#include "platform/render/JpegDecoding.h"

namespace platform {

// JPEG pictures through libjpeg-turbo (its TurboJPEG interface), which refuses malformed tables
// itself. Progressive files are limited in their number of scans, so a small file can't keep the
// decoder busy for long.
class TurboJpegDecoding final : public JpegDecoding {
public:
    ImageDecoder::Result decode(const std::uint8_t* data, std::size_t size, long long maxPixels) override;
};

}  // namespace platform
