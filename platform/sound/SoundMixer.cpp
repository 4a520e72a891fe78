/*
 * Turns elapsed clock time into a frame count and mixes the channels forward to it, block by
 * block; mixed_, the number of frames already handed on, is the position that timing is measured
 * from. An update advances the channels, sends each block or its silence to the output, drops the
 * ended channels, sets the timer for the next end and only then tells listeners. Starting or
 * removing a channel can move that end, so both set the timer anew.
 */
#include "platform/sound/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Runtime.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"

namespace platform {

namespace {
constexpr std::size_t kBlockFrames = 4096;
}

SoundMixer::SoundMixer(RunLoop& loop)
    : loop_(loop), originMs_(loop.now()), pump_(loop.addPump([this] { update(); })) {}

SoundMixer::~SoundMixer() {
    if (endTimer_) loop_.cancel(endTimer_);
}

SoundMixer& SoundMixer::current() {
    Runtime& runtime = Runtime::current();
    return runtime.service<SoundMixer>(runtime.loop());
}

std::shared_ptr<SoundChannel> SoundMixer::play(std::shared_ptr<Sound> sound, double startMs) {
    // Catches up first: a channel added before this would be mixed into frames from before its
    // start.
    update();
    auto channel = std::make_shared<SoundChannel>(weak_from_this(), loop_, std::move(sound), startMs);
    channels_.push_back(channel);
    scheduleEnd();
    return channel;
}

// A hair above the exact frame, so that a timer set for a frame's time lands on that frame.
std::uint64_t SoundMixer::framesAt(double ms) const {
    // At 10 ms past the origin this is 441 frames; a product rounded to 440.9999999 would
    // otherwise be cut to 440.
    const double frames = (ms - originMs_) * kRate / 1000.0 + 1e-6;
    return frames <= 0 ? 0 : static_cast<std::uint64_t>(frames);
}

void SoundMixer::update() {
    const std::uint64_t target = framesAt(loop_.now());
    std::vector<std::shared_ptr<SoundChannel>> ended;
    while (mixed_ < target) {
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::uint64_t>(target - mixed_, kBlockFrames));
        const double firstMs = msAt(mixed_);
        // Nothing to hear is mixed only as far as the channels' positions need.
        std::int32_t* acc = nullptr;
        if (output_ && !channels_.empty()) {
            // 32-bit sums leave room for several channels: two samples of 30000 add up to 60000
            // and are cut to 32767 only once all are in.
            mix_.assign(2 * count, 0);
            acc = mix_.data();
        }
        for (const auto& channel : channels_)
            if (channel->playing() && channel->render(acc, count, firstMs)) ended.push_back(channel);
        if (acc && std::any_of(mix_.begin(), mix_.end(), [](std::int32_t sample) { return sample != 0; })) {
            out_.resize(2 * count);
            for (std::size_t i = 0; i < 2 * count; ++i)
                out_[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(mix_[i], -32768, 32767));
            output_->write(out_.data(), count);
        } else if (output_) {
            output_->silence(count);
        }
        mixed_ += count;
    }
    // A channel that starts at or beyond its sound's end has nothing to mix and ends here.
    for (const auto& channel : channels_)
        if (channel->playing() && channel->framesToEnd() == 0) {
            channel->playing_ = false;
            ended.push_back(channel);
        }
    channels_.erase(std::remove_if(channels_.begin(), channels_.end(),
                                   [](const std::shared_ptr<SoundChannel>& c) { return !c->playing(); }),
                    channels_.end());
    scheduleEnd();
    // Last, because a listener may call play(), which changes channels_ and enters update() again;
    // ended holds its own references, so the channels outlive their removal.
    for (const auto& channel : ended)
        channel->dispatchEvent(Event(SoundChannel::SOUND_COMPLETE));
}

void SoundMixer::remove(const SoundChannel* channel) {
    channels_.erase(
        std::remove_if(channels_.begin(), channels_.end(),
                       [channel](const std::shared_ptr<SoundChannel>& c) { return c.get() == channel; }),
        channels_.end());
    scheduleEnd();
}

void SoundMixer::scheduleEnd() {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& channel : channels_) {
        const double left = channel->framesToEnd();
        if (left >= 0) soonest = std::min(soonest, left);
    }
    if (endTimer_) loop_.cancel(endTimer_);
    endTimer_ = 0;
    if (soonest == std::numeric_limits<double>::infinity()) return;
    // With 44100 frames mixed and 22050 left, the end is due 1500 ms after the origin.
    const double due = msAt(mixed_ + static_cast<std::uint64_t>(soonest));
    endTimer_ = loop_.callLater(std::max(0.0, due - loop_.now()), [this] {
        // Forgotten before update(), whose scheduleEnd() would otherwise cancel the timer now
        // running.
        endTimer_ = 0;
        update();
    });
}

}  // namespace platform
