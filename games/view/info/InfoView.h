#pragma once

#include <memory>

#include "games/model/vo/InfoMessageVO.h"
#include "games/view/base/CenteredView.h"

namespace platform {
class MovieClip;
class SimpleButton;
class TextField;
}  // namespace platform

namespace games {

// The message box: one screen for every message, wait message, error and yes/no question, drawn as
// the symbol "InfoView" (a backdrop `bg` and the box `infoBox` with its `bg`, `messageTxt`, `okBtn`
// and `cancelBtn`). It starts invisible. A click on OK, on Cancel or, when the request asks for it,
// anywhere on the screen asks for the click sound, fades the box out and runs the request's action.
class InfoView : public CenteredView {
public:
    static constexpr const char* SYMBOL = "InfoView";

    InfoView();
    // Two-step creation: fills in the drawn screen.
    void initialize();

    // Lays the box out for the request, which replaces the one before, and starts its auto-hide.
    void setText(std::shared_ptr<InfoMessageVO> request);
    // The request put up last, or null.
    const std::shared_ptr<InfoMessageVO>& request() const { return request_; }

    // Fades in (visible at once); fades out, staying visible until the fade ends.
    void show() override;
    void hide() override;

private:
    void close(const InfoMessageVO::Action& action);
    void dropClickHandling();
    void centreBox();

    std::shared_ptr<platform::MovieClip> infoBox_;
    std::shared_ptr<platform::DisplayObject> boxBg_;
    std::shared_ptr<platform::TextField> messageTxt_;
    std::shared_ptr<platform::SimpleButton> okBtn_;
    std::shared_ptr<platform::SimpleButton> cancelBtn_;
    std::shared_ptr<InfoMessageVO> request_;
    // The current request's answers.
    platform::Subscription screenClick_;
    platform::Subscription okClick_;
    platform::Subscription cancelClick_;
};

}  // namespace games
