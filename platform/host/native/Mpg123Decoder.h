#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/sound/SoundDecoder.h"

struct mpg123_handle_struct;

namespace platform {

class Sound;

// Decodes an MP3 with libmpg123's feed reader as its bytes arrive: every whole MPEG frame becomes
// 16-bit frames of the Sound at once, at the file's own rate and channel count. ID3 tags and the
// encoder's delay and padding (the LAME tag) are skipped.
class Mpg123Decoder : public SoundDecoder {
public:
    explicit Mpg123Decoder(std::shared_ptr<Sound> sound);
    ~Mpg123Decoder() override;

    bool feed(std::string_view bytes) override;
    // Answers at once.
    void finish(Done done) override;
    const std::string& error() const override { return error_; }

private:
    bool fail(std::string reason);
    // Takes every frame that the bytes fed so far hold; false on a refusal.
    bool drain();

    std::shared_ptr<Sound> sound_;
    mpg123_handle_struct* handle_ = nullptr;
    bool haveFormat_ = false;
    std::string error_;
};

}  // namespace platform
