/*
 * Wraps each sound it is given in a new Mpg123Decoder that shares ownership of it.
 */
#include "platform/host/native/Mpg123Decoding.h"

#include "platform/host/native/Mpg123Decoder.h"

namespace platform {

std::unique_ptr<SoundDecoder> Mpg123Decoding::decoder(std::shared_ptr<Sound> sound) {
    return std::make_unique<Mpg123Decoder>(std::move(sound));
}

}  // namespace platform
