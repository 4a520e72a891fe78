#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Where the mixer's sound goes: the host's audio device. It takes 16-bit stereo frames at
// SoundMixer::kRate, interleaved left and right, in the order they are to be heard, as the run loop's
// clock moves on; keeping the device fed a little ahead is the output's own business. A run without
// an output plays silently, with every position and end on time all the same.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void write(const std::int16_t* frames, std::size_t count) = 0;
    // count frames of silence in the same order, in place of that many zero frames, so that an
    // output that pays for each piece it sends (a browser's buffers) may send nothing and only keep
    // its timeline.
    virtual void silence(std::size_t count) = 0;
};

}  // namespace platform
