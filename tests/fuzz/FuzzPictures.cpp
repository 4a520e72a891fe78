/*
 * Decodes one input and aborts when the decoder's answer breaks its contract.
 */
#include "tests/fuzz/FuzzPictures.h"

#include <cstdlib>

#include "platform/render/ImageDecoder.h"

namespace fuzzsupport {

void FuzzPictures::decode(const std::uint8_t* data, std::size_t size) {
    const auto result = platform::ImageDecoder::decode(data, size, kMaxPixels);
    if (result.bitmap == nullptr && result.error.empty()) std::abort();
    // Widened before multiplying; 512 by 512 gives exactly 262144 and still passes.
    if (result.bitmap &&
        static_cast<long long>(result.bitmap->width()) * result.bitmap->height() > kMaxPixels)
        std::abort();
}

}  // namespace fuzzsupport
