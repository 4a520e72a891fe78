#pragma once

#include "platform/sound/Mp3Decoding.h"

namespace platform {

// MP3 streams decoded by the browser (WebMp3Decoder).
class WebMp3Decoding : public Mp3Decoding {
public:
    std::unique_ptr<SoundDecoder> decoder(std::shared_ptr<Sound> sound) override;
};

}  // namespace platform
