#pragma once

#include <memory>

#include "games/view/base/CenteredView.h"
#include "platform/mvc/NotificationName.h"

namespace platform {
class SimpleButton;
class Sprite;
class TextField;
}  // namespace platform

namespace games {

class BombingImage;
class BombingPageVO;
class BombingVO;

// The bombing detail, the drawn symbol "ShowBombingView": one bombing of a gallery page at full size
// with its rate score and writer (titleMc / userTxt, pinned top left), and the buttons of bottomMc
// (pinned to the bottom edge) to step through the page, replay, rate and share it. The pictures go
// into a layer above the backdrop and below the controls; only the newest one stays. Starts hidden.
//
// Requests to the mediator, each after the click sound: "SHOW_BOMBING", "RATE_BOMBING" and "share"
// with the page's current bombing ("share" has the type "true" from the share button), and the
// message box's "SHOW_INFO_MESSEAGE" and "HIDE_INFO_MESSEAGE".
class ShowBombingView : public CenteredView {
public:
    static constexpr const char* SYMBOL = "ShowBombingView";
    // Design units the play, rate and social buttons move right on iOS, where sharing is social only.
    static constexpr double IOS_BUTTON_SHIFT = 35;

    ShowBombingView();
    // Two-step creation: fills in the drawn screen.
    void initialize();

    void setBombingPage(std::shared_ptr<BombingPageVO> page);
    void setBombing(std::shared_ptr<BombingVO> bombing);
    // The score of the server's answer with the writer of the bombing shown.
    void updateRating(const BombingVO& answer);

    // Fade in over 0.5 s; fade out over 0.5 s, invisible at its end.
    void show() override;
    void hide() override;

    const std::shared_ptr<BombingPageVO>& bombingPage() const { return bombingPage_; }
    const std::shared_ptr<BombingVO>& bombing() const { return bombing_; }
    const std::shared_ptr<platform::Sprite>& pictureLayer() const { return pictureLayer_; }
    std::shared_ptr<platform::SimpleButton> button(const char* name) const;

private:
    void listen(const std::shared_ptr<platform::SimpleButton>& button, void (ShowBombingView::*handler)());
    void clickSound();
    // The request with the page's current bombing as its body.
    void request(const platform::NotificationName<std::shared_ptr<BombingVO>>& name, const char* type = "");
    void prevClicked();
    void nextClicked();
    void playClicked();
    void rateClicked();
    void shareClicked();
    void socialShareClicked();
    void share(const char* type);
    void setRateEnabled(bool enabled);
    void setUserLine(std::int32_t rateScore);
    void loadPicture();
    void pictureLoaded(const BombingImage* image);

    std::shared_ptr<platform::MovieClip> bottom_;
    std::shared_ptr<platform::SimpleButton> prevBtn_, nextBtn_, playBtn_, rateBtn_, shareBtn_, fbBtn_;
    std::shared_ptr<platform::TextField> userTxt_;
    std::shared_ptr<platform::Sprite> pictureLayer_;
    std::shared_ptr<BombingPageVO> bombingPage_;
    std::shared_ptr<BombingVO> bombing_;
};

}  // namespace games
