/*
 * Queues 16-bit stereo frames on an SDL device opened without a callback; silence goes through
 * write too, so sound and silence share one queue, one lead and one limit.
 */
#include "platform/host/sdl/SdlAudioOutput.h"

#include <vector>

#include "platform/sound/SoundMixer.h"

namespace platform {

namespace {
constexpr std::size_t kFrameBytes = 4;  // 16-bit stereo
}

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.warn("no audio: {0}; the game plays silently", SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = SoundMixer::kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    // With no changes allowed, SDL converts when the hardware differs, so kFrameBytes holds for
    // everything queued.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        log.warn("no audio device: {0}; the game plays silently", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused; without this call the queue would never drain.
    SDL_PauseAudioDevice(device, 0);
    return std::make_shared<SdlAudioOutput>(device);
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::size_t SdlAudioOutput::queuedFrames() const {
    return SDL_GetQueuedAudioSize(device_) / kFrameBytes;
}

void SdlAudioOutput::write(const std::int16_t* frames, std::size_t count) {
    const std::size_t queued = queuedFrames();
    // Above 16384 queued frames the whole write is dropped; at exactly 16384 it is still queued,
    // so one write can carry the queue past the limit.
    if (queued > 4 * kLeadFrames) return;
    if (queued == 0) {
        const std::vector<std::int16_t> lead(2 * kLeadFrames, 0);
        SDL_QueueAudio(device_, lead.data(), static_cast<Uint32>(kLeadFrames * kFrameBytes));
    }
    SDL_QueueAudio(device_, frames, static_cast<Uint32>(count * kFrameBytes));
}

void SdlAudioOutput::silence(std::size_t count) {
    zeros_.resize(2 * count, 0);
    write(zeros_.data(), count);
}

}  // namespace platform
