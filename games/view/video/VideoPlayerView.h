#pragma once

#include <memory>

#include "coreLib/baseClasses/View.h"
#include "platform/tween/Tween.h"

namespace platform {
class BitmapData;
class QuadDistortion;
class Sprite;
}  // namespace platform

namespace games {

// The replay player: the background "VideoPlayerView_design" stretched over the stage, and the replay
// container "VideoContainer_design" (800 x 480) fitted and centred on it, whose holder "video" takes
// each step's scene clip and whose "blende" is the fade. It lays itself out when it goes on the stage,
// at every stage resize and when the scale mode is set. A step plays its clip and maps the picture
// onto the clip's four corner markers on every frame; a still (one frame) is zoomed instead. The end
// of a step is "videoFinish" (VideoEvent). Taps pause the clip (play/pause on) or ask to go back.
// Starts hidden.
class VideoPlayerView : public corelib::View {
public:
    static constexpr const char* BACKGROUND_SYMBOL = "VideoPlayerView_design";
    static constexpr const char* CONTAINER_SYMBOL = "VideoContainer_design";
    // The grid of the picture's mapping: this many cuts in each direction.
    static constexpr int SUBDIVISIONS = 6;
    // A drawing layer narrower than this is blurred, the more the narrower.
    static constexpr double BLUR_WIDTH = 250;
    // Loaded over the web, the start routing moves the player down this far, until the next layout.
    static constexpr double WEB_OFFSET_Y = 17;

    VideoPlayerView();
    ~VideoPlayerView() override;
    // Two-step creation: builds the drawn parts.
    void initialize();

    // Zoom-to-stage on scales the container to the stage (at most 1400 x 840); off, it keeps its size.
    void setScaleMode(bool zoomMovieToStage);
    // On, taps pause and resume the clip instead of asking to go back.
    void enablePlayPause(bool pauseEnabled);
    // The picture of the next steps; the mapping grid is made for its size.
    void setTrainImage(std::shared_ptr<platform::BitmapData> bitmapData);
    // Replaces the clip in progress with this one and plays it; yPos has no effect.
    void startVideo(std::shared_ptr<platform::MovieClip> clip, int yPos = 0);
    // Stops the step in progress; its clip stays in the holder.
    void stopVideo();

    // Fade in over 0.5 s; the tap counter starts again.
    void show() override;
    // Fade out over 0.5 s, and the step stops.
    void hide() override;

    void layout();

    const std::shared_ptr<platform::MovieClip>& background() const { return background_; }
    const std::shared_ptr<platform::MovieClip>& container() const { return container_; }
    const std::shared_ptr<platform::MovieClip>& videoHolder() const { return holder_; }
    const std::shared_ptr<platform::MovieClip>& blende() const { return blende_; }
    const std::shared_ptr<platform::MovieClip>& clip() const { return clip_; }
    // Where the picture of the current step is drawn.
    const std::shared_ptr<platform::Sprite>& drawingLayer() const { return layer_; }
    int numberOfClicks() const { return numberOfClicks_; }

private:
    void playStep();
    void onFrame();
    void hideMarkers();
    void drawPicture();
    void finish();
    void startBlende();
    void tapped();

    std::shared_ptr<platform::MovieClip> background_;
    std::shared_ptr<platform::MovieClip> container_;
    std::shared_ptr<platform::MovieClip> holder_;
    std::shared_ptr<platform::MovieClip> blende_;

    std::shared_ptr<platform::MovieClip> clip_;
    std::shared_ptr<platform::Sprite> layer_;
    // The layer made for a clip without "container"; it follows the clip's place and scale.
    std::shared_ptr<platform::Sprite> ownLayer_;
    std::shared_ptr<platform::BitmapData> graffityBitmapData_;
    std::unique_ptr<platform::QuadDistortion> distortion_;
    platform::Subscription frameListener_;
    platform::Subscription resizeListener_;
    platform::Tween zoom_;
    platform::Tween layerZoom_;
    platform::Tween delayedFinish_;
    platform::Tween fadeStart_;

    int numberOfClicks_ = 0;
    bool pauseEnabled_ = false;
    bool _zoomMovieToStage = true;
};

}  // namespace games
