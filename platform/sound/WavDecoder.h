#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sound/SoundDecoder.h"

namespace platform {

class Sound;

// Reads a 16-bit PCM WAV file into a Sound as its bytes arrive, in pieces of any size: the format
// chunk sets the sound's format, the data chunk's whole frames are appended as they come, and a
// partial frame waits for the rest. Chunks before the data are skipped; what follows the data is
// ignored. A data chunk of unknown length (streamed WAV files give 0 or 0xFFFFFFFF) runs to the end
// of the bytes.
class WavDecoder : public SoundDecoder {
public:
    explicit WavDecoder(std::shared_ptr<Sound> sound) : sound_(std::move(sound)) {}

    bool feed(std::string_view bytes) override;
    // Answers at once.
    void finish(Done done) override { done(close()); }
    const std::string& error() const override { return error_; }

private:
    bool close();
    bool fail(std::string reason);
    bool readHeader();
    void readData();

    std::shared_ptr<Sound> sound_;
    std::string pending_;
    bool riffRead_ = false;
    bool haveFormat_ = false;
    bool inData_ = false;
    bool unbounded_ = false;
    std::size_t dataLeft_ = 0;
    std::size_t frameBytes_ = 0;
    std::string error_;
};

}  // namespace platform
