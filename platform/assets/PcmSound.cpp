/*
 * Decodes a WAV file into 16-bit samples, or refuses it with a reason. fromWav walks the chunks,
 * lets formatProblem check the format chunk and returns at the first data chunk, so the format
 * must come before the data. Other chunks are skipped.
 */
#include "platform/assets/PcmSound.h"

namespace platform {

namespace {

// Reads width bytes, at most 4, lowest first: 0x44 0xAC gives 0xAC44, or 44100. The caller must
// make sure they lie within b.
std::uint32_t little(std::string_view b, std::size_t at, std::size_t width) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < width; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

std::shared_ptr<const PcmSound> refuse(std::string& error, std::string reason) {
    error = std::move(reason);
    return nullptr;
}

}  // namespace

std::string PcmSound::formatProblem(std::string_view chunk, int& channels, int& rate) {
    const std::uint32_t format = little(chunk, 0, 2);
    channels = static_cast<int>(little(chunk, 2, 2));
    rate = static_cast<int>(little(chunk, 4, 4));
    const std::uint32_t bits = little(chunk, 14, 2);
    // A rate too large for int turns negative in the cast and so fails the lower bound.
    if (format != 1 || bits != 16 || channels < 1 || channels > 2 || rate < kMinRate || rate > kMaxRate)
        return "WAV sound is not 16-bit PCM with one or two channels at 8000 to 96000 Hz";
    return {};
}

std::shared_ptr<const PcmSound> PcmSound::fromWav(std::string_view b, std::string& error) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
        return refuse(error, "not a WAV sound");
    int channels = 0, rate = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    // Chunks are walked with every length checked against what is left; odd lengths are padded.
    while (b.size() - at >= 8) {
        const std::string_view id = b.substr(at, 4);
        const std::size_t size = little(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (size > b.size() - body)
            return refuse(error, "truncated WAV sound: chunk \"" + std::string(id) + "\"");
        if (id == "fmt ") {
            if (size < 16) return refuse(error, "damaged WAV sound: short format chunk");
            std::string problem = formatProblem(b.substr(body, 16), channels, rate);
            if (!problem.empty()) return refuse(error, std::move(problem));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return refuse(error, "damaged WAV sound: data before its format");
            // The format check has made channels 1 or 2, so the divisor is never zero. In stereo a
            // frame is 4 bytes: 8 bytes give 4 samples, 10 are refused.
            const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
            if (size % frameBytes != 0) return refuse(error, "damaged WAV sound: a partial sample frame");
            std::vector<std::int16_t> samples(size / 2);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(little(b, body + 2 * i, 2));
            return std::shared_ptr<const PcmSound>(new PcmSound(rate, channels, std::move(samples)));
        }
        at = body + size + (size & 1);
        // An odd last chunk without its padding byte puts at one past the end, where b.size() - at
        // would wrap round.
        if (at > b.size()) break;
    }
    return refuse(error, "damaged WAV sound: no data chunk");
}

}  // namespace platform
