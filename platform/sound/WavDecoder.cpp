/*
 * Parses a WAV file step by step from pending_, which holds the bytes not yet used. Each feed
 * appends to it and goes as far as it can: the RIFF head, then whole chunks up to the data, then
 * whole frames into the sound. The flags record the stage reached, so the next piece continues
 * there, and a set error_ ends all reading.
 */
#include "platform/sound/WavDecoder.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/assets/PcmSound.h"
#include "platform/sound/Sound.h"

namespace platform {

namespace {

std::uint32_t little32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    // The bytes 0x44 0xAC 0 0 give 44100. The caller makes sure four bytes are there; the unsigned
    // cast keeps high bytes from spreading their sign.
    for (std::size_t i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

}  // namespace

bool WavDecoder::fail(std::string reason) {
    // A non-empty error_ is the failed state itself, so the reason must not be empty.
    error_ = std::move(reason);
    pending_.clear();
    return false;
}

bool WavDecoder::feed(std::string_view bytes) {
    if (!error_.empty()) return false;
    pending_.append(bytes);
    if (!inData_ && !readHeader()) return false;
    if (inData_) readData();
    return true;
}

// Takes whole chunks off the front until the data chunk begins; false on a refusal.
bool WavDecoder::readHeader() {
    if (!riffRead_) {
        // True here means only that more bytes are needed; feed looks at inData_ to know whether
        // the data has begun.
        if (pending_.size() < 12) return true;
        if (pending_.compare(0, 4, "RIFF") != 0 || pending_.compare(8, 4, "WAVE") != 0)
            return fail("not a WAV sound");
        pending_.erase(0, 12);
        riffRead_ = true;
    }
    while (pending_.size() >= 8) {
        const std::string_view id(pending_.data(), 4);
        const std::uint32_t size = little32(pending_, 4);
        if (id == "data") {
            // readData divides by frameBytes_, which stays zero until a format is read.
            if (!haveFormat_) return fail("damaged WAV sound: data before its format");
            pending_.erase(0, 8);
            unbounded_ = size == 0 || size == 0xFFFFFFFFu;
            dataLeft_ = size;
            inData_ = true;
            return true;
        }
        // Chunks are padded to an even length: a size of 5 takes 8 + 5 + 1 = 14 bytes. The chunk
        // stays in pending_ until all of it has come.
        const std::size_t whole = 8 + static_cast<std::size_t>(size) + (size & 1);
        if (pending_.size() < whole) return true;
        if (id == "fmt ") {
            if (size < 16) return fail("damaged WAV sound: short format chunk");
            int channels = 0, rate = 0;
            std::string problem =
                PcmSound::formatProblem(std::string_view(pending_).substr(8, 16), channels, rate);
            if (!problem.empty()) return fail(std::move(problem));
            sound_->setFormat(rate, channels);
            frameBytes_ = 2 * static_cast<std::size_t>(channels);
            haveFormat_ = true;
        }
        pending_.erase(0, whole);
    }
    return true;
}

void WavDecoder::readData() {
    // Less than a frame left in the chunk can't be played, so it is dropped with whatever follows.
    if (!unbounded_ && dataLeft_ < frameBytes_) return pending_.clear();  // past the sound
    std::size_t usable = pending_.size();
    if (!unbounded_ && usable > dataLeft_) usable = dataLeft_;
    // In stereo a frame is 4 bytes: 10 usable bytes give 2 frames, and 2 bytes wait for the next
    // piece.
    const std::size_t frames = usable / frameBytes_;
    if (frames == 0) return;
    const std::size_t bytes = frames * frameBytes_;
    std::vector<std::int16_t> samples(bytes / 2);
    std::memcpy(samples.data(), pending_.data(), bytes);  // little-endian, as the machines
    sound_->append(samples.data(), samples.size());
    pending_.erase(0, bytes);
    if (!unbounded_) dataLeft_ -= bytes;
}

bool WavDecoder::close() {
    if (!error_.empty()) return false;
    if (!inData_) return fail(riffRead_ ? "damaged WAV sound: no data chunk" : "not a WAV sound");
    // A sound without frames would end as soon as it began, and a playlist of it would never rest.
    if (sound_->frameCount() == 0) return fail("WAV sound without frames");
    sound_->finish();
    return true;
}

}  // namespace platform
