#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {

// A sprite with a timeline of numbered frames (1-based) and frame labels. A clip built in code has one
// frame; content gives drawn symbols their frames.
class MovieClip : public Sprite {
public:
    int currentFrame() const { return currentFrame_; }
    int totalFrames() const { return totalFrames_; }
    bool isPlaying() const { return playing_; }

    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    // An unknown label changes nothing and returns false.
    bool gotoAndStop(const std::string& label);
    bool gotoAndPlay(const std::string& label);
    void play();
    void stop();
    void nextFrame();
    void prevFrame();

    void setTotalFrames(int frames);
    void addFrameLabel(std::string label, int frame);
    const std::vector<std::pair<std::string, int>>& frameLabels() const { return labels_; }
    // The label of the current frame or of the nearest labelled frame before it; empty when none.
    std::string currentLabel() const;

protected:
    // Runs whenever the playhead lands on a frame, before anything else sees it.
    virtual void enterFrame(int frame) {}

private:
    void showFrame(int frame);
    void setPlaying(bool playing);
    int frameOfLabel(const std::string& label) const;

    int currentFrame_ = 1;
    int totalFrames_ = 1;
    bool playing_ = false;
    ListenerId tick_ = 0;
    std::vector<std::pair<std::string, int>> labels_;
};

}  // namespace platform
