/*
 * Holds sound either as a finished PCM object or as samples appended while a stream is decoded.
 * For a stream, the format must be set before samples arrive, because append() drops them while
 * the channel count is zero.
 */
#include "platform/sound/Sound.h"

namespace platform {

Sound::Sound(std::shared_ptr<const PcmSound> pcm)
    : pcm_(std::move(pcm)),
      sampleRate_(pcm_ ? pcm_->sampleRate() : 0),
      channels_(pcm_ ? pcm_->channels() : 0),
      complete_(true) {}

bool Sound::setFormat(int sampleRate, int channels) {
    if (pcm_ || sampleRate < PcmSound::kMinRate || sampleRate > PcmSound::kMaxRate || channels < 1 ||
        channels > 2)
        return false;
    sampleRate_ = sampleRate;
    channels_ = channels;
    return true;
}

void Sound::append(const std::int16_t* samples, std::size_t count) {
    if (pcm_ || complete_ || channels_ == 0) return;
    own_.insert(own_.end(), samples, samples + count);
}

std::size_t Sound::frameCount() const {
    if (channels_ == 0) return 0;
    return (pcm_ ? pcm_->samples().size() : own_.size()) / static_cast<std::size_t>(channels_);
}

// An incomplete sound needs bufferMs_ of audio beyond the frame: 1000 ms at 44100 Hz means 44100
// frames ahead.
bool Sound::readyAt(double frame) const {
    if (sampleRate_ == 0) return false;
    if (complete_) return true;
    return static_cast<double>(frameCount()) - frame >= bufferMs_ * sampleRate_ / 1000.0;
}

}  // namespace platform
