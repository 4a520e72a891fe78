#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/sound/AudioOutput.h"

namespace platform {

class Sound;
class SoundChannel;

// The sound of a run, a Runtime service made on first use: it mixes the playing channels into 16-bit
// stereo at kRate and hands the frames to the host's output, or tells it of silence where nothing
// is heard (no channel, or channels that give only zeros: silent, waiting or at volume 0). It is advanced by
// the run loop's clock (a pump on every turn, and a timer at the next channel end), so on the manual clock
// positions, ends and fades come at their exact times, with or without an output.
class SoundMixer : public std::enable_shared_from_this<SoundMixer> {
public:
    static constexpr int kRate = 44100;

    explicit SoundMixer(RunLoop& loop);
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // The mixer of the current Runtime.
    static SoundMixer& current();

    // Null plays silently.
    void setOutput(std::shared_ptr<AudioOutput> output) { output_ = std::move(output); }
    // A new channel playing the sound from startMs at full volume.
    std::shared_ptr<SoundChannel> play(std::shared_ptr<Sound> sound, double startMs = 0);
    // Mixes everything up to the clock's time and ends the channels that reached their end.
    void update();
    std::size_t playingCount() const { return channels_.size(); }
    RunLoop& loop() const { return loop_; }

private:
    friend class SoundChannel;
    void remove(const SoundChannel* channel);
    void scheduleEnd();
    std::uint64_t framesAt(double ms) const;
    double msAt(std::uint64_t frame) const { return originMs_ + static_cast<double>(frame) * 1000.0 / kRate; }

    RunLoop& loop_;
    double originMs_;
    std::uint64_t mixed_ = 0;
    std::vector<std::shared_ptr<SoundChannel>> channels_;
    std::shared_ptr<AudioOutput> output_;
    std::vector<std::int32_t> mix_;
    std::vector<std::int16_t> out_;
    Subscription pump_;
    RunLoop::Id endTimer_ = 0;
};

}  // namespace platform
