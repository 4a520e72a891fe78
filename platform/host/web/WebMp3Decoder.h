#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sound/SoundDecoder.h"

namespace platform {

class Sound;

// Decodes an MP3 in the browser: WebAudio's decodeAudioData takes only a whole file, so the bytes
// are kept until finish, and the frames (at the mixer's rate, at most two channels) arrive on a later
// turn, when the browser has decoded them.
class WebMp3Decoder : public SoundDecoder {
public:
    explicit WebMp3Decoder(std::shared_ptr<Sound> sound);
    ~WebMp3Decoder() override;

    bool feed(std::string_view bytes) override;
    void finish(Done done) override;
    const std::string& error() const override { return error_; }

    // The browser's answer for decoder id: frames * channels samples, or none when it failed.
    static void decoded(int id, const std::int16_t* samples, int frames, int channels, int rate);

private:
    void answer(const std::int16_t* samples, int frames, int channels, int rate);

    std::shared_ptr<Sound> sound_;
    std::string body_;
    Done done_;
    int id_;
    std::string error_;
};

}  // namespace platform
