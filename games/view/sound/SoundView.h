#pragma once

#include <memory>

#include "coreLib/baseClasses/View.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace games {

class BombingVO;
class SoundVO;

// The music bar, the drawn symbol "SoundView" in stage pixels: the track line with the mute and
// next-track buttons in mcRight, kept at the stage's right edge, the writer line of the bombing being
// replayed (descriptionTxt) and the background bg, stretched to the stage's width. It is always
// visible. Create with platform::create, as the art is filled in by initialize().
class SoundView : public corelib::View {
public:
    static constexpr const char* SYMBOL = "SoundView";

    SoundView();
    void initialize();

    // "Track: " and the title linked to the track's page; nothing for no entry.
    void setSound(const std::shared_ptr<SoundVO>& sound);
    // Frame 2 of soundBtn when muted, else frame 1.
    void setSoundMuted(bool muted);
    // The writer and rate score of the bombing; the line shows only when the bombing has a writer.
    void showBombingDetails(const BombingVO& bombing);

    const std::shared_ptr<platform::MovieClip>& mcRight() const { return mcRight_; }
    const std::shared_ptr<platform::MovieClip>& soundBtn() const { return soundBtn_; }
    const std::shared_ptr<platform::MovieClip>& nextBtn() const { return nextBtn_; }
    const std::shared_ptr<platform::TextField>& soundTxt() const { return soundTxt_; }
    const std::shared_ptr<platform::TextField>& descriptionTxt() const { return descriptionTxt_; }

private:
    void onAddedToStage();
    void updateLayout();

    std::shared_ptr<platform::MovieClip> mcRight_;
    std::shared_ptr<platform::MovieClip> soundBtn_;
    std::shared_ptr<platform::MovieClip> nextBtn_;
    std::shared_ptr<platform::TextField> soundTxt_;
    std::shared_ptr<platform::TextField> descriptionTxt_;
    std::shared_ptr<platform::DisplayObject> bg_;
    platform::Subscription resizeListener_;
};

}  // namespace games
