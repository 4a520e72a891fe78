/*
 * Gives each sound a new WebMp3Decoder of its own, which shares its ownership.
 */
#include "platform/host/web/WebMp3Decoding.h"

#include "platform/host/web/WebMp3Decoder.h"

namespace platform {

std::unique_ptr<SoundDecoder> WebMp3Decoding::decoder(std::shared_ptr<Sound> sound) {
    return std::make_unique<WebMp3Decoder>(std::move(sound));
}

}  // namespace platform
