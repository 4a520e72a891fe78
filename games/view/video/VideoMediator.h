#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "games/view/video/VideoPlayerView.h"
#include "platform/tween/Tween.h"

namespace games {

class ConfigProxy;
class MovieVO;

// Registered as "VIDEO_MEDIATOR": plays a playlist on the replay player, the drawing just made on
// "SHOW_VIDEO" and the configuration model's playlist on "SHOW_MOVIE", one step after another until
// the player hides ("START_PAINT", or "HIDE_VIDEO" outside the replay mode). Each step starts with
// "onBombingMovieStart" (body: std::shared_ptr<BombingVO>, null when the step has no record).
class VideoMediator : public corelib::BaseMediator {
public:
    explicit VideoMediator(std::shared_ptr<VideoPlayerView> view);
    ~VideoMediator() override;

    void onRegister() override;
    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

    const std::shared_ptr<MovieVO>& movieVO() const { return movieVO_; }

private:
    std::shared_ptr<ConfigProxy> config() const;
    void play(std::shared_ptr<MovieVO> movie);
    void startNextStep();
    void hideView();

    std::shared_ptr<VideoPlayerView> view_;
    std::shared_ptr<MovieVO> movieVO_;
    // Android's first step of a run is cut short once.
    bool isFirstPlay = true;
    platform::Tween firstStepCut_;
    // The player stays in the display tree after its mediator.
    platform::Subscription finishListener_;
};

}  // namespace games
