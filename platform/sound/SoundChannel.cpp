/*
 * Turns one sound into stereo output at the mixer's rate, resampled by linear interpolation and
 * scaled by a volume that fades may move. The mixer calls render for each block, and render passes
 * the spans it can play to mix; both advance frame_, the position in the sound's own frames.
 * Setting the volume, starting or ending a fade and stopping first bring the mixer up to now, so
 * frames already due are mixed with the old state.
 */
#include "platform/sound/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "platform/sound/Sound.h"
#include "platform/sound/SoundMixer.h"

namespace platform {

namespace {
constexpr double kMsPerFrame = 1000.0 / SoundMixer::kRate;
}

SoundChannel::SoundChannel(std::weak_ptr<SoundMixer> mixer, RunLoop& loop, std::shared_ptr<Sound> sound,
                           double startMs)
    : mixer_(std::move(mixer)), loop_(loop), sound_(std::move(sound)), startMs_(std::max(0.0, startMs)) {
    place();
}

// The loop outlives its mixer (both belong to the Runtime); without the mixer the timers are gone.
SoundChannel::~SoundChannel() {
    if (mixer_.expired()) return;
    for (const Fade& fade : fades_)
        loop_.cancel(fade.timer);
}

void SoundChannel::place() {
    // Tried again by render until a stream's rate is known; placed_ keeps later calls from moving
    // a playing channel back. A start of 1500 ms at 22050 Hz becomes frame 33075.
    if (placed_ || sound_->sampleRate() == 0) return;
    frame_ = startMs_ * sound_->sampleRate() / 1000.0;
    placed_ = true;
}

void SoundChannel::updateMixer() const {
    if (auto mixer = mixer_.lock()) mixer->update();
}

double SoundChannel::position() const {
    // This may end channels and dispatch their soundComplete before the position is read.
    updateMixer();
    return placed_ ? 1000.0 * frame_ / sound_->sampleRate() : startMs_;
}

double SoundChannel::volume() const {
    // Without the mixer the loop may be gone too, so only the stored volume is read.
    return mixer_.expired() ? volume_ : volumeAt(loop_.now());
}

double SoundChannel::volumeAt(double ms) const {
    for (const Fade& fade : fades_) {
        // A started fade stands first in the list, since startFade drops the older ones; those
        // still in their delay don't count. From 1 to 0 over 1000 ms, 250 ms in gives 0.75.
        if (!fade.started) continue;
        const double t =
            fade.durationMs > 0 ? std::clamp((ms - fade.startMs) / fade.durationMs, 0.0, 1.0) : 1.0;
        return fade.from + (fade.to - fade.from) * t;
    }
    return volume_;
}

void SoundChannel::setVolume(double volume) {
    updateMixer();
    dropFades(fades_.size());
    volume_ = std::clamp(volume, 0.0, 1.0);
}

void SoundChannel::fadeTo(double volume, double durationMs, double delayMs, std::function<void()> done) {
    if (mixer_.expired()) return;
    const std::uint64_t id = ++nextFade_;
    fades_.push_back(Fade{id, std::clamp(volume, 0.0, 1.0), std::max(0.0, durationMs)});
    // The timer refers to the channel weakly, so a pending fade alone doesn't keep it alive.
    std::weak_ptr<EventDispatcher> self = weak_from_this();
    fades_.back().timer =
        loop_.callLater(std::max(0.0, delayMs), [self, id, done = std::move(done)]() mutable {
            if (auto me = self.lock()) static_cast<SoundChannel&>(*me).startFade(id, std::move(done));
        });
}

void SoundChannel::startFade(std::uint64_t id, std::function<void()> done) {
    updateMixer();
    // Looked up after the update, whose soundComplete listeners may have dropped this fade.
    const auto it = std::find_if(fades_.begin(), fades_.end(), [id](const Fade& f) { return f.id == id; });
    if (it == fades_.end()) return;
    const double now = loop_.now();
    // Read before started is set and before the older fades go: volumeAt needs the running one,
    // and without one it would take this fade's own zero.
    it->from = volumeAt(now);
    it->started = true;
    it->startMs = now;
    dropFades(static_cast<std::size_t>(it - fades_.begin()));
    std::weak_ptr<EventDispatcher> self = weak_from_this();
    fades_.front().timer =
        loop_.callLater(fades_.front().durationMs, [self, id, done = std::move(done)]() mutable {
            if (auto me = self.lock()) static_cast<SoundChannel&>(*me).endFade(id, std::move(done));
        });
}

void SoundChannel::endFade(std::uint64_t id, std::function<void()> done) {
    updateMixer();
    const auto it = std::find_if(fades_.begin(), fades_.end(), [id](const Fade& f) { return f.id == id; });
    if (it == fades_.end()) return;
    // The target becomes the resting volume before done runs, so done can read it or begin another
    // fade.
    volume_ = it->to;
    fades_.erase(it);
    if (done) done();
}

void SoundChannel::dropFades(std::size_t count) {
    std::vector<RunLoop::Id> timers;
    for (std::size_t i = 0; i < count; ++i)
        timers.push_back(fades_[i].timer);
    fades_.erase(fades_.begin(), fades_.begin() + static_cast<std::ptrdiff_t>(count));
    // Cancelling drops the completions, which may hold this channel's last owners elsewhere: last.
    for (RunLoop::Id timer : timers)
        loop_.cancel(timer);
}

void SoundChannel::stop() {
    if (!playing_) return;
    auto mixer = mixer_.lock();
    // Mixes what was due before the stop. If that reaches the sound's end, soundComplete still
    // goes out and remove finds nothing.
    if (mixer) mixer->update();
    playing_ = false;
    // The mixer's reference may be the last one, so no member is touched after this.
    if (mixer) mixer->remove(this);
}

double SoundChannel::framesToEnd() const {
    if (!playing_ || !placed_ || !sound_->complete()) return -1;
    const double left = static_cast<double>(sound_->frameCount()) - frame_;
    // A 22050 Hz sound moves 0.5 frames per output frame, so 100 frames left take 200 output
    // frames.
    const double step = static_cast<double>(sound_->sampleRate()) / SoundMixer::kRate;
    return left <= 0 ? 0 : std::ceil(left / step);
}

bool SoundChannel::render(std::int32_t* acc, std::size_t frames, double firstMs) {
    place();
    if (!placed_) return false;
    const Sound& sound = *sound_;
    const double step = static_cast<double>(sound.sampleRate()) / SoundMixer::kRate;
    const double available = static_cast<double>(sound.frameCount());
    std::size_t done = 0;
    while (done < frames) {
        if (waiting_) {
            // Nothing is added to acc and frame_ stays, so playback resumes where it stood.
            if (!sound.readyAt(frame_)) return false;
            waiting_ = false;
        }
        if (frame_ >= available) {
            if (sound.complete()) break;
            waiting_ = true;  // ran dry: wait for a full buffer again
            continue;
        }
        // Output frames until the position passes what has arrived: 10 frames left at step 0.5
        // give 20. The minimum of 1 below keeps the loop moving.
        const auto reach = static_cast<std::size_t>(std::ceil((available - frame_) / step));
        const std::size_t span = std::min(frames - done, std::max<std::size_t>(reach, 1));
        // Without acc the position moves by the same amount as in mix, so ends don't depend on an
        // output.
        if (acc)
            mix(acc + 2 * done, span, firstMs + static_cast<double>(done) * kMsPerFrame);
        else
            frame_ += static_cast<double>(span) * step;
        done += span;
    }
    // Also catches an end reached exactly with the block's last frame.
    if (frame_ < available || !sound.complete()) return false;
    playing_ = false;
    return true;
}

void SoundChannel::mix(std::int32_t* acc, std::size_t frames, double firstMs) {
    const Sound& sound = *sound_;
    const std::int16_t* data = sound.samples();
    const std::size_t channels = static_cast<std::size_t>(sound.channels());
    // render calls this only while frame_ lies below the frame count, so there is at least one
    // frame.
    const std::size_t last = sound.frameCount() - 1;
    const double step = static_cast<double>(sound.sampleRate()) / SoundMixer::kRate;
    const double start = frame_;
    for (std::size_t j = 0; j < frames; ++j) {
        const double at = start + static_cast<double>(j) * step;
        const auto i = static_cast<std::size_t>(at);
        if (i > last) break;
        const double f = at - static_cast<double>(i);
        // The last frame has no follower and is blended with itself instead of reading past the
        // samples.
        const std::size_t next = i < last ? i + 1 : i;
        const double gain = volumeAt(firstMs + static_cast<double>(j) * kMsPerFrame);
        for (std::size_t side = 0; side < 2; ++side) {
            const std::size_t c = channels == 2 ? side : 0;
            const double a = data[i * channels + c];
            const double b = data[next * channels + c];
            // Halfway between 100 and 200 at gain 0.5 adds 75. The sum stays in 32 bits; the mixer
            // clamps it once all channels are in.
            acc[2 * j + side] += static_cast<std::int32_t>(std::lround((a + (b - a) * f) * gain));
        }
    }
    frame_ = start + static_cast<double>(frames) * step;
}

}  // namespace platform
