#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/log/Logger.h"
#include "platform/render/ColorTransform.h"

namespace platform {

// A sprite with a timeline of numbered frames (1-based) and frame labels. A clip built in code has one
// frame; content gives drawn symbols their frames and, per frame, the children the timeline shows and
// their states. Children added by code are left to the code.
class MovieClip : public Sprite {
public:
    // One timeline child as it stands on one frame.
    struct FrameChild {
        std::shared_ptr<DisplayObject> object;
        Matrix matrix;
        double alpha = 1;
        ColorTransform colorTransform;
        bool visible = true;
    };

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const { return totalFrames_; }
    bool isPlaying() const { return playing_; }

    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    // An unknown label is logged and changes nothing; the result tells whether the label was found.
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

    // The timeline's children on the frame, bottom first (the clip grows to the frame if needed). On
    // entering a frame they become the clip's lowest children in this order, timeline children absent
    // from it leave, and each child takes those fields of the frame's state that differ from the
    // state it was last given, so what code changed and the timeline does not stays.
    void setFrameChildren(int frame, std::vector<FrameChild> children);
    // Content's timeline, in place of the children set per frame: on entering a frame it gives the
    // children shown there (none null), which are arranged as those of setFrameChildren.
    using Timeline = std::function<std::vector<FrameChild>(int frame)>;
    void setTimeline(Timeline timeline);
    // Runs fn every time the playhead lands on the frame, after the frame's children are in place
    // (content's stop frames: addFrameScript(frame, [clip] { clip->stop(); })). One script a frame.
    void addFrameScript(int frame, std::function<void()> fn);

    // Named values: a drawn symbol's properties (a scene's "smallScale"), or what code sets.
    using Property = std::variant<double, std::string>;
    void setProperty(const std::string& name, Property value);
    // None when the clip has no such value or one of the other type.
    std::optional<double> numberProperty(const std::string& name) const;
    std::optional<std::string> textProperty(const std::string& name) const;

protected:
    // Runs whenever the playhead lands on a frame, before anything else sees it.
    virtual void enterFrame(int frame) {}

private:
    void showFrame(int frame);
    void arrangeChildren();
    void setPlaying(bool playing);
    int frameOfLabel(const std::string& label) const;

    int currentFrame_ = 1;
    int totalFrames_ = 1;
    bool playing_ = false;
    Subscription tick_;
    std::vector<std::pair<std::string, int>> labels_;
    std::map<int, std::vector<FrameChild>> frameChildren_;
    Timeline timeline_;
    std::map<int, std::function<void()>> scripts_;
    // The state each timeline child was last given, by child.
    std::map<const DisplayObject*, FrameChild> applied_;
    std::map<std::string, Property> properties_;
    Logger log{"platform.display::MovieClip"};
};

}  // namespace platform
