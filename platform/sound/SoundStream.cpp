#include "platform/sound/SoundStream.h"

#include "platform/assets/AssetSources.h"
#include "platform/assets/IOErrorEvent.h"
#include "platform/core/Runtime.h"
#include "platform/net/HttpClient.h"
#include "platform/sound/Sound.h"
#include "platform/sound/WavDecoder.h"
#include "platform/system/WebAddress.h"

namespace platform {

SoundStream::SoundStream(double bufferMs) : sound_(std::make_shared<Sound>()) {
    sound_->setBufferMs(bufferMs);
}

SoundStream::~SoundStream() = default;

void SoundStream::load(const std::string& address) {
    decoder_ = std::make_unique<WavDecoder>(sound_);
    HttpClient* http = Runtime::current().find<HttpClient>();
    if (WebAddress::isWeb(address) && http) {
        HttpRequest request = HttpRequest::get(address);
        request.onChunk = [this](std::string_view bytes) { consume(bytes); };
        call_ = http->send(std::move(request),
                           [this](const HttpResult& result) { end(result.ok(), result.body, result.error); });
        return;
    }
    hold_ = AssetSources::fetch(address, [this](AssetSource::Result result) {
        hold_.reset();
        end(result.ok, result.bytes, result.error);
    });
}

void SoundStream::consume(std::string_view bytes) {
    if (failed_ || decoder_->feed(bytes)) return;
    call_.drop();
    fail(decoder_->error());
}

void SoundStream::end(bool ok, std::string_view rest, const std::string& error) {
    if (failed_) return;
    if (!ok) return fail(error);
    consume(rest);
    if (failed_) return;
    if (!decoder_->finish()) return fail(decoder_->error());
    dispatchEvent(Event(Event::COMPLETE));
}

void SoundStream::fail(const std::string& why) {
    failed_ = true;
    // The reason only: a stream address may hold a client id.
    log.warn("the sound could not be loaded: {0}", why);
    dispatchEvent(IOErrorEvent(why));
}

}  // namespace platform
