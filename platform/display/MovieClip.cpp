/*
 * Moves a playhead over numbered frames and keeps the timeline's children in step with it. Every
 * landing goes through showFrame, which clamps the number, arranges the children, calls enterFrame
 * and then runs the frame's script. While the clip plays, a listener on the enter-frame event
 * advances it. applied_ remembers the state each timeline child was last given, and
 * arrangeChildren compares new states with it.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <set>

namespace platform {

void MovieClip::gotoAndStop(int frame) {
    // Stopped before the landing, so that a script of the frame that calls play() still takes
    // effect.
    setPlaying(false);
    showFrame(frame);
}

void MovieClip::gotoAndPlay(int frame) {
    // Playing first, so that a script of the frame that stops the clip has the last word.
    setPlaying(true);
    showFrame(frame);
}

bool MovieClip::gotoAndStop(const std::string& label) {
    const int frame = frameOfLabel(label);
    // 0 stands for an unknown label, as frames count from 1; frame and playing state stay as they
    // were.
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

void MovieClip::play() {
    setPlaying(true);
}
void MovieClip::stop() {
    setPlaying(false);
}

void MovieClip::nextFrame() {
    // On the last frame this lands on that same frame again, so its script runs once more.
    gotoAndStop(std::min(currentFrame_ + 1, totalFrames_));
}
void MovieClip::prevFrame() {
    gotoAndStop(std::max(currentFrame_ - 1, 1));
}

void MovieClip::setTotalFrames(int frames) {
    totalFrames_ = std::max(1, frames);
    // A playhead beyond the new end lands on the last frame, script included: at frame 8, a cut to
    // 5 shows 5.
    if (currentFrame_ > totalFrames_) showFrame(totalFrames_);
}

void MovieClip::addFrameLabel(std::string label, int frame) {
    labels_.emplace_back(std::move(label), frame);
}

std::string MovieClip::currentLabel() const {
    std::string found;
    int best = 0;
    // Labels may come in any frame order, so the whole list is scanned. With labels on 1, 5 and 9,
    // frame 7 gives the one on 5; of two on the same frame the first added wins.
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
    log.warn("no frame labelled \"{0}\" in {1} ({2})", label, name(), className());
    return 0;
}

void MovieClip::setFrameChildren(int frame, std::vector<FrameChild> children) {
    if (frame < 1) return;
    // arrangeChildren dereferences every object, so entries without one are dropped here.
    children.erase(
        std::remove_if(children.begin(), children.end(), [](const FrameChild& c) { return !c.object; }),
        children.end());
    frameChildren_[frame] = std::move(children);
    if (frame > totalFrames_) totalFrames_ = frame;
    if (frame == currentFrame_) arrangeChildren();
}

void MovieClip::setTimeline(Timeline timeline) {
    // An empty function brings back the children stored by setFrameChildren, since arrangeChildren
    // tests timeline_ first.
    timeline_ = std::move(timeline);
    arrangeChildren();
}

void MovieClip::setProperty(const std::string& name, Property value) {
    properties_[name] = std::move(value);
}

std::optional<double> MovieClip::numberProperty(const std::string& name) const {
    const auto it = properties_.find(name);
    // The type is tested first because std::get throws on the other alternative.
    if (it == properties_.end() || !std::holds_alternative<double>(it->second)) return std::nullopt;
    return std::get<double>(it->second);
}

std::optional<std::string> MovieClip::textProperty(const std::string& name) const {
    const auto it = properties_.find(name);
    if (it == properties_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
    return std::get<std::string>(it->second);
}

void MovieClip::addFrameScript(int frame, std::function<void()> fn) {
    if (frame < 1) return;
    if (fn)
        scripts_[frame] = std::move(fn);
    else
        scripts_.erase(frame);
}

void MovieClip::showFrame(int frame) {
    currentFrame_ = std::clamp(frame, 1, totalFrames_);
    // Once any frame has children, frames without an entry are arranged too, so that the children
    // of the frame before leave.
    if (timeline_ || !frameChildren_.empty()) arrangeChildren();
    enterFrame(currentFrame_);
    const auto script = scripts_.find(currentFrame_);
    if (script != scripts_.end()) {
        const auto fn = script->second;  // a copy: the script may replace itself
        fn();
    }
}

void MovieClip::arrangeChildren() {
    static const std::vector<FrameChild> none;
    std::vector<FrameChild> fromTimeline;
    const std::vector<FrameChild>* shown = &none;
    if (timeline_) {
        fromTimeline = timeline_(currentFrame_);
        shown = &fromTimeline;
    } else if (const auto found = frameChildren_.find(currentFrame_); found != frameChildren_.end()) {
        shown = &found->second;
    }
    const std::vector<FrameChild>& wanted = *shown;
    std::set<const DisplayObject*> keep;
    for (const FrameChild& c : wanted)
        keep.insert(c.object.get());
    // Timeline children that this frame does not show leave; when they come back they take their
    // whole state again.
    for (auto it = applied_.begin(); it != applied_.end();) {
        if (keep.count(it->first)) {
            ++it;
            continue;
        }
        // The entry in applied_ shares ownership of the child, so it is erased only after the
        // removal has used the pointer.
        removeChild(const_cast<DisplayObject*>(it->first));
        it = applied_.erase(it);
    }
    // Placing runs bottom first: when child i is placed, those below it already stand, and
    // children added by code are pushed above.
    for (size_t i = 0; i < wanted.size(); ++i) {
        const FrameChild& c = wanted[i];
        const int index = static_cast<int>(i);
        if (c.object->parent() != this) {
            addChildAt(c.object, std::min(index, numChildren()));
        } else if (getChildIndex(c.object.get()) != index) {
            setChildIndex(c.object.get(), std::min(index, numChildren() - 1));
        }
        // Only what the timeline changes is set, so that what code did to the rest stays.
        const auto before = applied_.find(c.object.get());
        // A child not in applied_ takes all four fields. Later, if two frames both give alpha 1
        // and code set 0.5 in between, it stays 0.5.
        const FrameChild* last = before == applied_.end() ? nullptr : &before->second;
        if (!last || !(last->matrix == c.matrix)) c.object->setMatrix(c.matrix);
        if (!last || last->alpha != c.alpha) c.object->setAlpha(c.alpha);
        if (!last || !(last->colorTransform == c.colorTransform))
            c.object->setColorTransform(c.colorTransform);
        if (!last || last->visible != c.visible) c.object->setVisible(c.visible);
        // Recorded after the comparisons, because last points into this very entry.
        applied_[c.object.get()] = c;
    }
}

void MovieClip::setPlaying(bool playing) {
    // A one-frame clip has nothing to play.
    playing = playing && totalFrames_ > 1;
    if (playing == playing_) return;
    playing_ = playing;
    if (playing) {
        // The last frame is followed by the first: three frames run 1, 2, 3, 1. The length is read
        // on each tick, so a change to it counts from the next one.
        tick_ = listen(Event::ENTER_FRAME,
                       [this](Event&) { showFrame(currentFrame_ == totalFrames_ ? 1 : currentFrame_ + 1); });
    } else {
        tick_.reset();
    }
}

}  // namespace platform
