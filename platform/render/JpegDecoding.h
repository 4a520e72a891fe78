#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/render/ImageDecoder.h"

namespace platform {

// The host's JPEG decoder, a Runtime service (natively libjpeg-turbo). Without one, a JPEG picture is
// first checked for the faults stb_image does not catch (JpegCheck) and then decoded by stb_image.
class JpegDecoding {
public:
    virtual ~JpegDecoding() = default;
    // As ImageDecoder::decode, for bytes that start with a JPEG's markers; maxPixels is the limit in
    // force, checked against the header before anything is decoded.
    virtual ImageDecoder::Result decode(const std::uint8_t* data, std::size_t size, long long maxPixels) = 0;
};

}  // namespace platform
