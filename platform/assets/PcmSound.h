#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A sound of 16-bit PCM samples, interleaved when it has two channels, as read from a WAV file. It is
// the form in which packages and batches hand sounds to the sound layer.
class PcmSound {
public:
    static constexpr int kMinRate = 8000;
    static constexpr int kMaxRate = 96000;

    // Null, with the reason in error, for bytes that are not a RIFF WAVE file of 16-bit PCM with one or
    // two channels at a rate from kMinRate to kMaxRate.
    static std::shared_ptr<const PcmSound> fromWav(std::string_view bytes, std::string& error);
    // Why a WAV format chunk (its first 16 bytes, little-endian) is not one of these sounds; empty when
    // it is one.
    static std::string formatProblem(std::string_view formatChunk, int& channels, int& rate);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double durationMs() const { return 1000.0 * static_cast<double>(frameCount()) / sampleRate_; }

private:
    PcmSound(int sampleRate, int channels, std::vector<std::int16_t> samples)
        : sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace platform
