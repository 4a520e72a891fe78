// Mixing one second of a cross-fade, the music's busiest moment: two 22050 Hz tracks, both fading, into
// 44100 Hz stereo. It must take a small part of the second it fills, on the run-loop thread.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/assets/PcmSound.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Runtime.h"
#include "platform/sound/AudioOutput.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"

namespace {

struct DiscardedOutput : platform::AudioOutput {
    std::int64_t sum = 0;
    void write(const std::int16_t* frames, std::size_t count) override { sum += frames[count - 1]; }
    void silence(std::size_t) override {}
};

std::shared_ptr<platform::Sound> track(int seconds) {
    const std::uint32_t frames = 22050u * static_cast<std::uint32_t>(seconds);
    std::string wav = "RIFF    WAVEfmt ";
    auto put = [&wav](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2);
    wav += "data";
    put(2 * frames, 4);
    for (std::uint32_t i = 0; i < frames; ++i)
        put(static_cast<std::uint32_t>((i * 37) % 20000), 2);
    std::string error;
    return std::make_shared<platform::Sound>(platform::PcmSound::fromWav(wav, error));
}

void BM_MixOneSecondOfACrossFade(benchmark::State& state) {
    platform::Runtime runtime(std::make_shared<platform::ManualClock>());
    auto output = std::make_shared<DiscardedOutput>();
    platform::SoundMixer& mixer = platform::SoundMixer::current();
    mixer.setOutput(output);
    const auto sound = track(600);
    auto outgoing = mixer.play(sound);
    auto incoming = mixer.play(sound, 1000);
    outgoing->fadeTo(0, 1e9);
    incoming->setVolume(0);
    incoming->fadeTo(1, 1e9);
    for (auto _ : state)
        runtime.loop().advance(1000);
    benchmark::DoNotOptimize(output->sum);
}
BENCHMARK(BM_MixOneSecondOfACrossFade)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
