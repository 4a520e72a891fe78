/*
 * Passes the bytes of an MP3 stream to libmpg123 and appends the samples it gives back to a shared
 * Sound. Each accepted feed is followed by drain, which reads until the library asks for more
 * input, so the Sound grows while the stream still arrives. The first failure is kept in error_:
 * it makes later feeds return false and finish answer false.
 */
#include "platform/host/native/Mpg123Decoder.h"

#include <mpg123.h>

#include <cstdint>

#include "platform/sound/Sound.h"

namespace platform {

Mpg123Decoder::Mpg123Decoder(std::shared_ptr<Sound> sound) : sound_(std::move(sound)) {
    int err = MPG123_OK;
    handle_ = mpg123_new(nullptr, &err);
    if (!handle_) {
        fail(std::string("MP3 decoder unavailable: ") + mpg123_plain_strerror(err));
        return;
    }
    // Quiet: damaged frames are the stream's failure to report, not the console's.
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // 16-bit output at the file's own rate: the mixer resamples.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    std::size_t count = 0;
    // mpg123_format_none cleared the accepted formats, so each rate the library lists is allowed
    // again, in 16 bits alone.
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(handle_) != MPG123_OK)
        fail(std::string("MP3 decoder unavailable: ") + mpg123_strerror(handle_));
}

Mpg123Decoder::~Mpg123Decoder() {
    if (handle_) mpg123_delete(handle_);
}

bool Mpg123Decoder::fail(std::string reason) {
    if (error_.empty()) error_ = std::move(reason);
    return false;
}

bool Mpg123Decoder::feed(std::string_view bytes) {
    // This also keeps a null handle_ from reaching the library, as a failed mpg123_new leaves
    // error_ set.
    if (!error_.empty()) return false;
    if (bytes.empty()) return true;
    if (mpg123_feed(handle_, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != MPG123_OK)
        return fail(std::string("damaged MP3 sound: ") + mpg123_strerror(handle_));
    return drain();
}

bool Mpg123Decoder::drain() {
    std::int16_t samples[8192];
    for (;;) {
        std::size_t bytes = 0;
        const int result = mpg123_read(handle_, samples, sizeof samples, &bytes);
        // The library announces a format before giving samples in it, so setFormat comes before
        // the first append.
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(handle_, &rate, &channels, &encoding);
            // The mixer reads one format per sound.
            if (haveFormat_ && (rate != sound_->sampleRate() || channels != sound_->channels()))
                return fail("damaged MP3 sound: its format changes");
            if (!haveFormat_ && !sound_->setFormat(static_cast<int>(rate), channels))
                return fail("MP3 sound of an unplayable format");
            haveFormat_ = true;
            continue;
        }
        // Samples can come along with a result that ends the loop, so they are taken before that
        // result is acted on. 4608 bytes make 2304 samples.
        if (bytes > 0) sound_->append(samples, bytes / sizeof(std::int16_t));
        if (result == MPG123_OK) continue;
        if (result == MPG123_NEED_MORE || result == MPG123_DONE) return true;
        return fail(std::string("damaged MP3 sound: ") + mpg123_strerror(handle_));
    }
}

void Mpg123Decoder::finish(Done done) {
    // Input in which no frame was found need not raise an error in feed, so it is caught here.
    if (error_.empty() && sound_->frameCount() == 0) fail("MP3 sound without frames");
    if (!error_.empty()) return done(false);
    sound_->finish();
    done(true);
}

}  // namespace platform
