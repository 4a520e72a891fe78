#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/log/Logger.h"
#include "platform/sound/AudioOutput.h"

namespace platform {

// The audio device through SDL's queue, fed from the run-loop thread (no audio callback thread): the
// mixer's frames are queued as they are mixed, behind a lead of silence that covers the gaps between
// turns. When the queue runs dry (a late turn) the lead is put in again; when the device falls far
// behind the clock, frames are dropped, so the sound never lags the game.
class SdlAudioOutput : public AudioOutput {
public:
    static constexpr std::size_t kLeadFrames = 4096;  // about 93 ms

    // Null, logged once, when SDL has no audio device: the game then plays silently.
    static std::shared_ptr<SdlAudioOutput> open();
    explicit SdlAudioOutput(SDL_AudioDeviceID device) : device_(device) {}
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void write(const std::int16_t* frames, std::size_t count) override;
    // Queued as zeros: the device plays on anyway, and the queue keeps the frames' times.
    void silence(std::size_t count) override;
    // Frames waiting in the device's queue.
    std::size_t queuedFrames() const;

private:
    static inline const Logger log{"platform.host.sdl::SdlAudioOutput"};
    SDL_AudioDeviceID device_;
    std::vector<std::int16_t> zeros_;
};

}  // namespace platform
