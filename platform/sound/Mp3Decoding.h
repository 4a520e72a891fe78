#pragma once

#include <memory>

#include "platform/sound/SoundDecoder.h"

namespace platform {

class Sound;

// The host's MP3 decoder, a Runtime service: the portable core has none of its own. Without it an MP3
// stream is a load failure.
class Mp3Decoding {
public:
    virtual ~Mp3Decoding() = default;
    virtual std::unique_ptr<SoundDecoder> decoder(std::shared_ptr<Sound> sound) = 0;
};

}  // namespace platform
