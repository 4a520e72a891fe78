/*
 * Feeds the bytes of a load to a decoder that fills the shared sound. Both ways of loading meet in
 * end(): an HTTP call may first pass pieces through consume(), while a fetched asset arrives there
 * whole. Until the opening bytes settle the format they gather in head_; after that each piece
 * goes straight to the decoder. A failure sets failed_, and whatever arrives later is ignored.
 */
#include "platform/sound/SoundStream.h"

#include "platform/assets/AssetLimits.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/IOErrorEvent.h"
#include "platform/core/Runtime.h"
#include "platform/net/HttpClient.h"
#include "platform/sound/Mp3Decoding.h"
#include "platform/sound/Sound.h"
#include "platform/sound/WavDecoder.h"
#include "platform/system/WebAddress.h"

namespace platform {

SoundStream::SoundStream(double bufferMs) : sound_(std::make_shared<Sound>()) {
    sound_->setBufferMs(bufferMs);
}

SoundStream::~SoundStream() = default;

void SoundStream::load(const std::string& address) {
    HttpClient* http = Runtime::current().find<HttpClient>();
    if (WebAddress::isWeb(address) && http) {
        HttpRequest request = HttpRequest::get(address);
        request.maxAnswerBytes = AssetLimits::kTrackBytes;
        request.onChunk = [this](std::string_view bytes) { consume(bytes); };
        call_ = http->send(std::move(request),
                           [this](const HttpResult& result) { end(result.ok(), result.body, result.error); });
        return;
    }
    hold_ = AssetSources::fetch(address, AssetLimits::kTrackBytes, [this](AssetSource::Result result) {
        hold_.reset();
        end(result.ok, result.bytes, result.error);
    });
}

namespace {
constexpr std::size_t kHeadBytes = 12;  // "RIFF", the size, "WAVE"
constexpr const char* kForeign = "not a WAV or MP3 sound";

bool isWav(std::string_view head) {
    // The length test comes first: substr(8, 4) throws when fewer than 8 bytes are there.
    return head.size() >= kHeadBytes && head.substr(0, 4) == "RIFF" && head.substr(8, 4) == "WAVE";
}

// An ID3v2 tag, or the eleven set bits of an MPEG audio frame's sync word.
bool isMp3(std::string_view head) {
    if (head.substr(0, 3) == "ID3") return true;
    // The casts matter where char is signed, as 0xFF would then read as -1. A second byte of 0xFB
    // passes, since 0xFB & 0xE0 is 0xE0; 0x1F does not.
    return head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0xFF &&
           (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0;
}
}  // namespace

bool SoundStream::choose(bool ended) {
    if (head_.size() < kHeadBytes && !ended) return false;
    if (isWav(head_)) {
        decoder_ = std::make_unique<WavDecoder>(sound_);
    } else if (isMp3(head_)) {
        Mp3Decoding* mp3 = Runtime::current().find<Mp3Decoding>();
        if (!mp3) {
            fail("no MP3 decoder here");
            return false;
        }
        decoder_ = mp3->decoder(sound_);
    } else {
        fail(kForeign);
        return false;
    }
    return true;
}

void SoundStream::consume(std::string_view bytes) {
    if (failed_) return;
    if (!decoder_) {
        head_.append(bytes);
        if (!choose(false)) {
            // Without failed_, false only means too few bytes: pieces of 5 and 9 wait once, then
            // go on as 14.
            if (failed_) call_.drop();
            return;
        }
        bytes = head_;
    }
    // bytes may be a view of head_, so head_ is cleared only after the decoder has read it.
    const bool fed = decoder_->feed(bytes);
    head_.clear();
    if (fed) return;
    call_.drop();
    fail(decoder_->error());
}

void SoundStream::end(bool ok, std::string_view rest, const std::string& error) {
    if (failed_) return;
    if (!ok) return fail(error);
    consume(rest);
    if (failed_) return;
    // A file under 12 bytes reaches its end undecided, so the format is chosen from what there is;
    // only then does head_ still hold bytes to feed.
    if (!decoder_ && !choose(true)) return;
    if (!decoder_->feed(head_)) return fail(decoder_->error());
    head_.clear();
    decoder_->finish([this](bool finished) {
        if (!finished) return fail(decoder_->error());
        dispatchEvent(Event(Event::COMPLETE));
    });
}

void SoundStream::fail(const std::string& why) {
    failed_ = true;
    // The reason only: a stream address may hold a client id.
    log.warn("the sound could not be loaded: {0}", why);
    dispatchEvent(IOErrorEvent(why));
}

}  // namespace platform
