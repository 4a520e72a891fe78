/*
 * Collects a whole MP3 file, has the browser decode it and puts the samples into the Sound. finish
 * registers the decoder in waiting() under its id and starts the script; the answer comes back
 * through murovant_mp3_decoded and decoded, which looks the id up again. The script holds the id
 * and no pointer, so a decoder may be destroyed while the browser still works.
 */
#include "platform/host/web/WebMp3Decoder.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <map>

#include "platform/sound/Sound.h"
#include "platform/sound/SoundMixer.h"

namespace platform {

namespace {

// The decoders waiting for the browser, by id: a dropped one is gone, and its answer with it.
std::map<int, WebMp3Decoder*>& waiting() {
    static std::map<int, WebMp3Decoder*> decoders;
    return decoders;
}
int nextId = 1;

// clang-format off
EM_JS(int, murovant_mp3_decode, (int id, const unsigned char* bytes, int size, int rate), {
    var Context = typeof OfflineAudioContext !== 'undefined' ? OfflineAudioContext
                : (typeof webkitOfflineAudioContext !== 'undefined' ? webkitOfflineAudioContext : null);
    if (!Context) return 0;
    var context;
    try {
        // The context never renders, so one frame is enough; its rate is what decodeAudioData
        // resamples to.
        context = new Context(2, 1, rate);
    } catch (e) {
        return 0;
    }
    var file = HEAPU8.slice(bytes, bytes + size).buffer;
    var answer = function(buffer) {
        if (!buffer || buffer.length === 0) return _murovant_mp3_decoded(id, 0, 0, 0, 0);
        var channels = Math.min(buffer.numberOfChannels, 2);
        var frames = buffer.length;
        // Two bytes a sample: 1000 stereo frames take 4000 bytes.
        var at = _malloc(frames * channels * 2);
        for (var c = 0; c < channels; c++) {
            var data = buffer.getChannelData(c);
            for (var i = 0; i < frames; i++) {
                var v = Math.max(-1, Math.min(1, data[i]));
                // The shift turns the byte address into an index of 16-bit values. Channels are
                // interleaved: frame 5, channel 1 of a stereo sound lands at 11. The scales differ
                // so that -1 gives -32768 and 1 gives 32767.
                HEAP16[(at >> 1) + i * channels + c] = v < 0 ? v * 32768 : v * 32767;
            }
        }
        // The samples are valid only during this call.
        _murovant_mp3_decoded(id, at, frames, channels, buffer.sampleRate);
        _free(at);
    };
    context.decodeAudioData(file, answer, function() { answer(null); });
    return 1;
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void murovant_mp3_decoded(int id, const std::int16_t* samples, int frames,
                                                          int channels, int rate) {
    WebMp3Decoder::decoded(id, samples, frames, channels, rate);
}

WebMp3Decoder::WebMp3Decoder(std::shared_ptr<Sound> sound) : sound_(std::move(sound)), id_(nextId++) {}

WebMp3Decoder::~WebMp3Decoder() {
    waiting().erase(id_);
}

bool WebMp3Decoder::feed(std::string_view bytes) {
    // An error is final: nothing clears error_ again.
    if (!error_.empty()) return false;
    body_.append(bytes);
    return true;
}

void WebMp3Decoder::finish(Done done) {
    if (!error_.empty()) return done(false);
    // Set first: a browser may answer from inside the call.
    done_ = std::move(done);
    waiting()[id_] = this;
    if (murovant_mp3_decode(id_, reinterpret_cast<const unsigned char*>(body_.data()),
                            static_cast<int>(body_.size()), SoundMixer::kRate))
        return;
    // The script returned 0 before it started decoding, so no answer will come for this id.
    waiting().erase(id_);
    error_ = "no MP3 decoder in this browser";
    // Moved to a local first, since the callback may destroy this decoder.
    const Done failed = std::move(done_);
    failed(false);
}

void WebMp3Decoder::decoded(int id, const std::int16_t* samples, int frames, int channels, int rate) {
    const auto it = waiting().find(id);
    if (it == waiting().end()) return;
    WebMp3Decoder* decoder = it->second;
    // Removed before the answer, which may destroy the decoder; a second answer for the id then
    // finds nothing.
    waiting().erase(it);
    decoder->answer(samples, frames, channels, rate);
}

void WebMp3Decoder::answer(const std::int16_t* samples, int frames, int channels, int rate) {
    // The script decodes its own copy of the file, so these bytes are no longer needed.
    body_.clear();
    if (!samples || frames <= 0) {
        error_ = "damaged MP3 sound";
    } else if (!sound_->setFormat(rate, channels)) {
        error_ = "MP3 sound of an unplayable format";
    } else {
        // Counts samples, not frames: 1000 stereo frames are 2000.
        sound_->append(samples, static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
        sound_->finish();
    }
    // The answer may drop this decoder with its stream.
    const Done done = std::move(done_);
    done(error_.empty());
}

}  // namespace platform
