#pragma once

#include <memory>

#include "coreLib/baseClasses/View.h"

namespace platform {
class SimpleButton;
}

namespace corelib {
class ImageLoader;
}

namespace games {

class BombingVO;

// One cell of a gallery, the drawn symbol "BlackbookImage": the bombing's composite picture fitted to
// the box of imageMask, the writer and the date, the stars with the score, and, in the blackbook,
// delete and (unless the bombing is published on the server) edit. A tap on the cell raises "show"
// (bubbling), the delete button "delete" (for the gallery screen alone, which asks first), the edit
// button "edit" (bubbling). Create with platform::create.
class BlackbookImage : public corelib::View {
public:
    // Wider stages show the medium composite.
    static constexpr int MEDIUM_PICTURE_STAGE_WIDTH = 1000;

    explicit BlackbookImage(std::shared_ptr<BombingVO> bombing, bool showButtons = true);
    void initialize();

    const std::shared_ptr<BombingVO>& bombing() const { return bombing_; }

private:
    void onAddedToStage();
    void clicked(platform::Event& event);

    std::shared_ptr<BombingVO> bombing_;
    bool showButtons_;
    std::shared_ptr<platform::MovieClip> image_;
    std::shared_ptr<platform::DisplayObject> imageMask_;
    std::shared_ptr<platform::SimpleButton> deleteBtn_;
    std::shared_ptr<platform::SimpleButton> editBtn_;
    std::shared_ptr<corelib::ImageLoader> loader_;
    platform::Subscription stageListener_;
};

}  // namespace games
