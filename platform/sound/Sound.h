#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/PcmSound.h"

namespace platform {

// The frames of one sound as the mixer plays them: 16-bit PCM, one or two channels, interleaved. A
// package's sound is complete from the start; a streamed one learns its format, grows as its bytes
// arrive and is finished when the last have come. Channels read it while it grows.
class Sound {
public:
    // A complete sound over a package's or batch's samples, shared, not copied.
    explicit Sound(std::shared_ptr<const PcmSound> pcm);
    // An open sound of unknown format that plays nothing until setFormat and its first frames.
    Sound() = default;

    // Rates outside PcmSound's range and channel counts but 1 and 2 are refused (false).
    bool setFormat(int sampleRate, int channels);
    // Whole frames only; what a partial frame holds is the caller's to keep.
    void append(const std::int16_t* samples, std::size_t count);
    // No more frames will come.
    void finish() { complete_ = true; }
    // Playback from a position waits until this much sound lies ahead of it, or the sound is complete.
    void setBufferMs(double ms) { bufferMs_ = ms; }

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    bool complete() const { return complete_; }
    // The frames there so far.
    std::size_t frameCount() const;
    double lengthMs() const {
        return sampleRate_ ? 1000.0 * static_cast<double>(frameCount()) / sampleRate_ : 0;
    }
    const std::int16_t* samples() const { return pcm_ ? pcm_->samples().data() : own_.data(); }
    // Whether playback may go on from a frame position: the buffer ahead of it is there, or the sound
    // is complete.
    bool readyAt(double frame) const;

private:
    std::shared_ptr<const PcmSound> pcm_;
    std::vector<std::int16_t> own_;
    int sampleRate_ = 0;
    int channels_ = 0;
    bool complete_ = false;
    double bufferMs_ = 0;
};

}  // namespace platform
