/*
 * Plays the mixer's frames through a WebAudio context kept in the page's Module object, not in the
 * C++ object. open() creates that context, and must succeed before a write can be heard. silence()
 * only adds to a count, which the next write hands to the script to move its schedule on before
 * placing the new buffer.
 */
#include "platform/host/web/WebAudioOutput.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "platform/sound/SoundMixer.h"

namespace platform {

namespace {

// clang-format off
EM_JS(int, murovant_audio_open, (int rate), {
    var Context = typeof window !== 'undefined' && (window.AudioContext || window.webkitAudioContext);
    if (!Context) return 0;
    var audio;
    try {
        // next is the start time of the following buffer, in seconds on the context's clock.
        audio = {context: new Context({sampleRate: rate}), next: 0};
    } catch (e) {
        return 0;
    }
    Module.murovantAudio = audio;
    var resume = function() {
        // The listeners stay registered, so a context suspended again later is resumed by the next
        // input too.
        if (audio.context.state !== 'running') audio.context.resume();
    };
    ['pointerdown', 'mousedown', 'touchstart', 'keydown'].forEach(function(type) {
        window.addEventListener(type, resume, true);
    });
    return 1;
});

// silent: the frames of silence before these, which move the schedule on without a buffer.
EM_JS(void, murovant_audio_write, (const short* frames, int count, int silent, int rate), {
    var audio = Module.murovantAudio;
    if (!audio || audio.context.state !== 'running') return;
    var context = audio.context;
    var lead = 0.1;
    var now = context.currentTime;
    audio.next += silent / rate;
    if (audio.next < now + 0.01) audio.next = now + lead;
    if (audio.next > now + 4 * lead) return;
    var buffer = context.createBuffer(2, count, rate);
    var left = buffer.getChannelData(0);
    var right = buffer.getChannelData(1);
    var at = frames >> 1;
    for (var i = 0; i < count; i++) {
        // Samples are interleaved, so frame 3 is read from at + 6 and at + 7; dividing maps -32768
        // to -1 and 32767 to just below 1.
        left[i] = HEAP16[at + 2 * i] / 32768;
        right[i] = HEAP16[at + 2 * i + 1] / 32768;
    }
    var source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    source.start(audio.next);
    audio.next += count / rate;
});
// clang-format on

}  // namespace

std::shared_ptr<WebAudioOutput> WebAudioOutput::open() {
    if (murovant_audio_open(SoundMixer::kRate)) return std::make_shared<WebAudioOutput>();
    log.warn("no WebAudio in this browser: the game plays silently");
    return nullptr;
}

void WebAudioOutput::write(const std::int16_t* frames, std::size_t count) {
    // A silence longer than an int holds has let the schedule fall behind the clock anyway.
    const int silent = static_cast<int>(std::min<std::size_t>(silent_, SoundMixer::kRate * 60));
    // Cleared even if the script then drops the frames, so a silence is counted once.
    silent_ = 0;
    // At clock 10 s, a schedule at 10.005 restarts at 10.1, while one at 10.5 is past 10.4 and
    // drops the write.
    murovant_audio_write(frames, static_cast<int>(count), silent, SoundMixer::kRate);
}

}  // namespace platform
