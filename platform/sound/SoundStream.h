#pragma once

#include <memory>
#include <string>

#include "platform/assets/AssetSource.h"
#include "platform/core/EventDispatcher.h"
#include "platform/log/Logger.h"

namespace platform {

class Sound;

// A sound loaded from an address (a content path or an http(s) address, by the loaders' rules) while
// it may already play: sound() exists at once and channels of it wait, silent, until bufferMs of sound
// lie ahead of their position or the sound is complete. The bytes must be a 16-bit PCM WAV file;
// anything else, and every failed fetch, is a load failure: "ioError" (IOErrorEvent), and the sound
// stays without frames, so its channels never end. "complete" follows the last frame. Events come on
// later turns; dropping the stream ends its load.
class SoundStream : public EventDispatcher {
public:
    explicit SoundStream(double bufferMs);

    void load(const std::string& address);
    const std::shared_ptr<Sound>& sound() const { return sound_; }

private:
    void received(AssetSource::Result result);

    std::shared_ptr<Sound> sound_;
    AssetSource::Hold hold_;
    Logger log{"platform.sound::SoundStream"};
};

}  // namespace platform
