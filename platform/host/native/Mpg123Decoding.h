#pragma once

#include "platform/sound/Mp3Decoding.h"

namespace platform {

// MP3 streams decoded natively, with libmpg123 (Mpg123Decoder).
class Mpg123Decoding : public Mp3Decoding {
public:
    std::unique_ptr<SoundDecoder> decoder(std::shared_ptr<Sound> sound) override;
};

}  // namespace platform
