#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Sound;

// Reads a 16-bit PCM WAV file into a Sound as its bytes arrive, in pieces of any size: the format
// chunk sets the sound's format, the data chunk's whole frames are appended as they come, and a
// partial frame waits for the rest. Chunks before the data are skipped; what follows the data is
// ignored. A data chunk of unknown length (streamed WAV files give 0 or 0xFFFFFFFF) runs to the end
// of the bytes.
class WavDecoder {
public:
    explicit WavDecoder(std::shared_ptr<Sound> sound) : sound_(std::move(sound)) {}

    // False, with the reason in error(), once the bytes are no such WAV file; nothing more is read.
    bool feed(std::string_view bytes);
    // The bytes ended: the sound is finished. False when they ended before any frame of sound.
    bool finish();
    const std::string& error() const { return error_; }

private:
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
