#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/AssetSource.h"
#include "platform/core/EventDispatcher.h"
#include "platform/log/Logger.h"
#include "platform/net/HttpCall.h"

namespace platform {

class Sound;
class SoundDecoder;

// A sound loaded from an address while it may already play: sound() exists at once, and its channels
// wait, silent, until bufferMs of sound lie ahead of their position or the sound is complete. An
// http(s) address is read as its bytes arrive, when the run's HTTP client gives them in pieces; a
// content path (or another client) gives them whole. The first bytes choose the decoder: "RIFF....WAVE"
// a 16-bit PCM WAV file, an ID3 tag or an MPEG frame sync an MP3 (through the host's Mp3Decoding);
// anything else, and every failed load, is a load failure: "ioError" (IOErrorEvent), and the sound is
// never finished, so its channels never end. "complete" follows the last frame. Events come on later
// turns; dropping the stream ends its load.
class SoundStream : public EventDispatcher {
public:
    explicit SoundStream(double bufferMs);
    ~SoundStream() override;

    void load(const std::string& address);
    const std::shared_ptr<Sound>& sound() const { return sound_; }

private:
    void consume(std::string_view bytes);
    // Picks the decoder once the first bytes tell; false while they don't yet (more may come).
    bool choose(bool ended);
    void end(bool ok, std::string_view rest, const std::string& error);
    void fail(const std::string& why);

    std::shared_ptr<Sound> sound_;
    std::unique_ptr<SoundDecoder> decoder_;
    std::string head_;
    AssetSource::Hold hold_;
    HttpCall call_;
    bool failed_ = false;
    Logger log{"platform.sound::SoundStream"};
};

}  // namespace platform
