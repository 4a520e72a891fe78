#include "platform/sound/SoundStream.h"

#include "platform/assets/AssetSources.h"
#include "platform/assets/IOErrorEvent.h"
#include "platform/assets/PcmSound.h"
#include "platform/sound/Sound.h"

namespace platform {

SoundStream::SoundStream(double bufferMs) : sound_(std::make_shared<Sound>()) { sound_->setBufferMs(bufferMs); }

void SoundStream::load(const std::string& address) {
    hold_ = AssetSources::fetch(address, [this](AssetSource::Result result) { received(std::move(result)); });
}

void SoundStream::received(AssetSource::Result result) {
    hold_.reset();
    std::string why = result.error;
    std::shared_ptr<const PcmSound> pcm;
    if (result.ok) pcm = PcmSound::fromWav(result.bytes, why);
    if (!pcm) {
        log.warn("the sound could not be loaded: {0}", why);
        dispatchEvent(IOErrorEvent(why));
        return;
    }
    sound_->setFormat(pcm->sampleRate(), pcm->channels());
    sound_->append(pcm->samples().data(), pcm->samples().size());
    sound_->finish();
    dispatchEvent(Event(Event::COMPLETE));
}

}  // namespace platform
