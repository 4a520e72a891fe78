#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/RunLoop.h"

namespace platform {

class Sound;
class SoundMixer;

// One playback of a sound, made by SoundMixer::play: it plays from its start position to the sound's
// end, then leaves the mixer and dispatches "soundComplete"; stop() ends it without the event. While
// the sound's buffer ahead of the position is not there (a stream still loading) it waits, silent, and
// its position stands still.
//
// Volume fades run on the run loop's clock, so they begin and end at their exact times: the fade
// whose delay is over takes the volume over from every older fade, which is dropped without its
// completion (a newer fade with a delay lets an older one run until the delay is over), and
// setVolume drops them all. The volume changes linearly from where it is when the fade begins.
class SoundChannel : public EventDispatcher {
public:
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    SoundChannel(std::weak_ptr<SoundMixer> mixer, RunLoop& loop, std::shared_ptr<Sound> sound,
                 double startMs);
    ~SoundChannel() override;

    const std::shared_ptr<Sound>& sound() const { return sound_; }
    // Milliseconds into the sound.
    double position() const;
    bool playing() const { return playing_; }
    double volume() const;
    void setVolume(double volume);
    // From the volume at its beginning to volume over durationMs, beginning delayMs from now; done runs
    // at its end unless a newer fade or setVolume replaced it. The fade goes on after the channel ended.
    void fadeTo(double volume, double durationMs, double delayMs = 0, std::function<void()> done = {});
    void stop();

private:
    friend class SoundMixer;
    // A fade's completion lives only in its timer, so a completion that holds the channel makes no
    // cycle with it, and a dropped fade's completion goes with its cancelled timer.
    struct Fade {
        std::uint64_t id;
        double to;
        double durationMs;
        bool started = false;
        double from = 0;
        double startMs = 0;
        RunLoop::Id timer = 0;
    };

    // Mixes the next frames of the mixer's output, the first of them heard at firstMs, into acc
    // (stereo pairs) or, without acc, only moves on. True when the channel reached the sound's end.
    bool render(std::int32_t* acc, std::size_t frames, double firstMs);
    // Output frames until the end, when the channel plays on to a known end; else negative.
    double framesToEnd() const;
    double volumeAt(double ms) const;
    void startFade(std::uint64_t id, std::function<void()> done);
    void endFade(std::uint64_t id, std::function<void()> done);
    // Drops the oldest count fades.
    void dropFades(std::size_t count);
    void mix(std::int32_t* acc, std::size_t frames, double firstMs);
    // The start position in frames, once the sound's rate is known.
    void place();
    void updateMixer() const;

    std::weak_ptr<SoundMixer> mixer_;
    RunLoop& loop_;
    std::shared_ptr<Sound> sound_;
    double startMs_;
    // Position in the sound's frames, once its rate is known.
    double frame_ = 0;
    bool placed_ = false;
    bool waiting_ = true;
    bool playing_ = true;
    double volume_ = 1;
    std::vector<Fade> fades_;
    std::uint64_t nextFade_ = 0;
};

}  // namespace platform
