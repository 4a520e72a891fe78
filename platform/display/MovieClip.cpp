#include "platform/display/MovieClip.h"

#include <algorithm>

namespace platform {

void MovieClip::gotoAndStop(int frame) {
    setPlaying(false);
    showFrame(frame);
}

void MovieClip::gotoAndPlay(int frame) {
    showFrame(frame);
    setPlaying(true);
}

bool MovieClip::gotoAndStop(const std::string& label) {
    const int frame = frameOfLabel(label);
    if (frame == 0) return false;
    gotoAndStop(frame);
    return true;
}

bool MovieClip::gotoAndPlay(const std::string& label) {
    const int frame = frameOfLabel(label);
    if (frame == 0) return false;
    gotoAndPlay(frame);
    return true;
}

void MovieClip::play() { setPlaying(true); }
void MovieClip::stop() { setPlaying(false); }

void MovieClip::nextFrame() { gotoAndStop(std::min(currentFrame_ + 1, totalFrames_)); }
void MovieClip::prevFrame() { gotoAndStop(std::max(currentFrame_ - 1, 1)); }

void MovieClip::setTotalFrames(int frames) {
    totalFrames_ = std::max(1, frames);
    if (currentFrame_ > totalFrames_) showFrame(totalFrames_);
}

void MovieClip::addFrameLabel(std::string label, int frame) { labels_.emplace_back(std::move(label), frame); }

std::string MovieClip::currentLabel() const {
    std::string found;
    int best = 0;
    for (const auto& [label, frame] : labels_)
        if (frame <= currentFrame_ && frame > best) {
            best = frame;
            found = label;
        }
    return found;
}

int MovieClip::frameOfLabel(const std::string& label) const {
    for (const auto& [name, frame] : labels_)
        if (name == label) return frame;
    return 0;
}

void MovieClip::showFrame(int frame) {
    currentFrame_ = std::clamp(frame, 1, totalFrames_);
    enterFrame(currentFrame_);
    invalidate();
}

void MovieClip::setPlaying(bool playing) {
    // A one-frame clip has nothing to play.
    playing = playing && totalFrames_ > 1;
    if (playing == playing_) return;
    playing_ = playing;
    if (playing) {
        tick_ = addEventListener(Event::ENTER_FRAME, [this](Event&) {
            showFrame(currentFrame_ == totalFrames_ ? 1 : currentFrame_ + 1);
        });
    } else {
        removeEventListener(tick_);
        tick_ = 0;
    }
}

}  // namespace platform
