/*
 * Runs one replay step at a time. startVideo() puts the clip into the holder and chooses a drawing
 * layer, then playStep() selects one of three endings: the last frame of an animated clip, the end
 * of a still's zoom, or a short timer. All three meet in finish(), which stops everything and
 * raises VIDEO_FINISH; a listener may start the next step from inside that event. Timers, tweens
 * and the frame listener belong to the current step, so stopVideo() has to end them before clip_
 * changes.
 */
#include "games/view/video/VideoPlayerView.h"

#include <algorithm>
#include <cmath>

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "games/consts/AppConsts.h"
#include "games/view/video/BlackBlende.h"
#include "games/view/video/VideoEvent.h"
#include "platform/assets/CodeClasses.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/QuadDistortion.h"
#include "platform/display/Stage.h"
#include "platform/render/BlurFilter.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {

constexpr double kFadeSeconds = 0.5;
constexpr double kZoomDelaySeconds = 0.3;
constexpr double kDefaultZoomSeconds = 5;
constexpr double kStillWithoutZoomSeconds = 0.2;
constexpr int kFadeFramesBeforeEnd = 10;
constexpr double kOwnLayerAlpha = 0.8;

// The order matters: drawPicture() passes the corners to the distortion in this sequence.
const char* const kMarkers[] = {"point1", "point2", "point3", "point4"};

// Gives an empty clip when the symbol is missing, never null, so initialize() can look up and add
// children without further checks.
std::shared_ptr<platform::MovieClip> drawn(const char* symbol, platform::Logger& log) {
    auto clip = platform::SymbolBuilder::create(symbol);
    if (clip) return clip;
    log.error("no art for the replay player (\"{0}\"): it stays empty", symbol);
    return std::make_shared<platform::MovieClip>();
}

// Where a marker's registration point lies in the clip's coordinates on the frame shown.
platform::Point cornerOf(const platform::DisplayObject& marker, const platform::MovieClip& clip) {
    // A direct child's position is already in the clip's coordinates; a marker nested deeper, or
    // held elsewhere, is converted by way of global coordinates.
    if (marker.parent() == &clip) return {marker.x(), marker.y()};
    return clip.globalToLocal(marker.localToGlobal({0, 0}));
}

}  // namespace

VideoPlayerView::VideoPlayerView() {
    log = platform::Logger("games.view.video::VideoPlayerView");
    setName("videoPlayer");
    setVisible(false);
    setAlpha(0);
}

VideoPlayerView::~VideoPlayerView() {
    // The clips belong to the train records and outlive the player: they must not call into it.
    stopVideo();
}

void VideoPlayerView::initialize() {
    platform::CodeClasses& classes = platform::CodeClasses::current();
    // Defined before the symbols below are built, and only if the name is still free, so a second
    // player doesn't define it again.
    if (!classes.find(BlackBlende::CLASS_NAME)) classes.define<BlackBlende>(BlackBlende::CLASS_NAME);

    background_ = drawn(BACKGROUND_SYMBOL, log);
    container_ = drawn(CONTAINER_SYMBOL, log);
    holder_ = container_->getChild<platform::MovieClip>("video");
    if (!holder_) {
        log.error("\"{0}\" has no holder \"video\": the scenes go into the container itself",
                  CONTAINER_SYMBOL);
        holder_ = container_;
    }
    blende_ = container_->getChild<platform::MovieClip>("blende");
    if (!blende_)
        log.error("\"{0}\" has no fade clip \"blende\": the steps change without a fade", CONTAINER_SYMBOL);
    // Added first, so the background lies behind the container.
    addChild(background_);
    addChild(container_);

    // The stage is known only once the player is on it, so the resize listener can't be set up
    // earlier.
    addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
        if (platform::Stage* s = stage())
            resizeListener_ = s->listen(platform::Event::RESIZE, [this](platform::Event&) { layout(); });
        layout();
    });
    addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { tapped(); });
}

void VideoPlayerView::setScaleMode(bool zoomMovieToStage) {
    _zoomMovieToStage = zoomMovieToStage;
    layout();
}

void VideoPlayerView::enablePlayPause(bool pauseEnabled) {
    pauseEnabled_ = pauseEnabled;
}

void VideoPlayerView::layout() {
    const platform::Stage* s = stage();
    // Before the player is on a stage this does nothing; a scale mode set by then is kept and used
    // by the layout on ADDED_TO_STAGE.
    if (!s || !container_) return;
    const double w = s->stageWidth(), h = s->stageHeight();
    if (w <= 0 || h <= 0) return;
    setX(0);
    setY(0);
    double boxWidth = AppConsts::WIDTH, boxHeight = AppConsts::HEIGHT;
    // Fits a 5:3 box, the shape of 800 x 480, inside the stage. A 1000 x 800 stage is narrower
    // than 5:3, so the width decides: the box is 1000 x 600, the scale 1.25 and the offset (0,
    // 100). On 2000 x 900 the height decides and gives 1500 x 900, before the limit below applies.
    if (_zoomMovieToStage) {
        boxWidth = w;
        boxHeight = w * 3 / 5;
        if (w / h > 5.0 / 3) {
            boxHeight = h;
            boxWidth = h * 5 / 3;
        }
        // The largest width counts the screen's own pixels, as the player sees them.
        const double maxWidth = AppConsts::MAX_VIDEO_WIDTH * s->contentsScaleFactor();
        if (boxWidth > maxWidth) {
            boxWidth = maxWidth;
            boxHeight = maxWidth * 3 / 5;
        }
    }
    container_->setScaleX(boxWidth / AppConsts::WIDTH);
    container_->setScaleY(boxHeight / AppConsts::HEIGHT);
    // Centred by the box: a zoomed still reaches beyond it.
    container_->setX((w - boxWidth) / 2);
    container_->setY((h - boxHeight) / 2);
    background_->setWidth(w);
    background_->setHeight(h);
}

void VideoPlayerView::setTrainImage(std::shared_ptr<platform::BitmapData> bitmapData) {
    // A null picture also drops the distortion, and drawPicture() then leaves the layer empty.
    graffityBitmapData_ = std::move(bitmapData);
    distortion_ = graffityBitmapData_
                      ? std::make_unique<platform::QuadDistortion>(graffityBitmapData_, SUBDIVISIONS)
                      : nullptr;
}

void VideoPlayerView::startVideo(std::shared_ptr<platform::MovieClip> clip, int) {
    stopVideo();
    if (clip_ && clip_->parent()) clip_->parent()->removeChild(clip_.get());
    if (ownLayer_ && ownLayer_->parent()) ownLayer_->parent()->removeChild(ownLayer_.get());
    ownLayer_ = nullptr;
    layer_ = nullptr;
    clip_ = std::move(clip);
    if (!clip_ || !holder_) return;

    // Index 1 puts the clip just above the holder's first child; in an empty holder the index
    // becomes 0, as 1 would be out of range.
    holder_->addChildAt(clip_, std::min(1, holder_->numChildren()));
    // A clip can come back from an earlier run, left on another frame. Its children are looked up
    // below as frame 1 has them.
    clip_->gotoAndStop(1);
    hideMarkers();

    layer_ = clip_->getChild<platform::Sprite>("container");
    if (!layer_) {
        ownLayer_ = std::make_shared<platform::Sprite>();
        ownLayer_->setAlpha(kOwnLayerAlpha);
        // If the holder had a child before the clip, the clip is now at index 1, and inserting
        // here pushes it up to 2, leaving the layer beneath it. In a holder that was empty the
        // layer ends up above the clip.
        holder_->addChildAt(ownLayer_, std::min(1, holder_->numChildren()));
        layer_ = ownLayer_;
    } else if (layer_->alpha() == 1) {
        // Only a fully opaque layer is changed; a scene that sets its own alpha keeps it.
        layer_->setAlpha(kOwnLayerAlpha);
    }
    // The corners are measured in the clip's coordinates, so the layer's origin has to coincide
    // with the clip's.
    layer_->setX(0);
    layer_->setY(0);
    playStep();
}

// Needs clip_ and layer_, which startVideo() has set.
void VideoPlayerView::playStep() {
    clip_->gotoAndPlay(1);
    // An earlier zoom leaves its scale and position on the clip, so both are reset before the
    // picture is drawn.
    clip_->setScale(1);
    clip_->setX(0);
    clip_->setY(0);
    drawPicture();

    if (clip_->totalFrames() > 1) {
        // On the clip, after its own frame advance: each frame sees the frame the clip shows.
        frameListener_ = clip_->listen(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
        return;
    }
    // A still without a "smallScale", or with 0, isn't zoomed: it stays for 0.2 s and ends.
    const double smallScale = clip_->numberProperty("smallScale").value_or(0);
    if (smallScale == 0) {
        delayedFinish_ = platform::Tweener::delayedCall(kStillWithoutZoomSeconds, [this] { finish(); });
        return;
    }
    double seconds = clip_->numberProperty("time").value_or(0);
    if (seconds == 0) seconds = kDefaultZoomSeconds;
    const double endX = std::round(clip_->numberProperty("endX").value_or(0));
    const double endY = std::round(clip_->numberProperty("endY").value_or(0));
    // The zoom runs from this scale at (0, 0) to scale 1 at (endX, endY). The separate layer gets
    // the same start and the same tween, which keeps the picture on the scene.
    clip_->setScale(smallScale);
    if (ownLayer_) ownLayer_->setScale(smallScale);
    const auto zoom = [&](platform::DisplayObject& target) {
        return platform::Tweener::to(target, seconds)
            .delay(kZoomDelaySeconds)
            .scale(1)
            .x(endX)
            .y(endY)
            .ease(platform::Easing::sineInOut);
    };
    // The layer's first: tweens update in the order they were made, and the clip's end stops both.
    if (ownLayer_) layerZoom_ = zoom(*ownLayer_);
    zoom_ = zoom(*clip_).onComplete([this] { finish(); });
    // The zoom itself starts 0.3 s late, so the fade begins 0.3 s before it ends: with the default
    // time, at 5 s of 5.3 s.
    fadeStart_ = platform::Tweener::delayedCall(seconds, [this] { startBlende(); });
}

void VideoPlayerView::onFrame() {
    // Drawing comes before finish(), whose event may already have put another clip in place;
    // nothing after that call may count on the old one.
    drawPicture();
    const int frame = clip_->currentFrame(), last = clip_->totalFrames();
    // Frames count from 1. A clip of 100 frames starts the fade at frame 90 and ends at 100; one
    // of 10 frames or fewer never meets this condition and gets no fade.
    if (frame == last - kFadeFramesBeforeEnd) startBlende();
    if (frame != 1 && frame == last) finish();
}

// Every marker the frame shows, whether or not the scene can carry a picture: a scene without
// point1 shows none either.
void VideoPlayerView::hideMarkers() {
    for (const char* name : kMarkers)
        if (auto marker = clip_->getChildByName(name)) marker->setVisible(false);
}

void VideoPlayerView::drawPicture() {
    platform::Graphics& g = layer_->graphics();
    // Cleared before the checks, so a frame that lacks a marker, or a step without a picture,
    // shows an empty layer and not the previous frame's drawing.
    g.clear();
    // Repeated for each frame, since a later frame can bring in markers that frame 1 didn't have.
    hideMarkers();
    if (!clip_->getChildByName("point1") || !distortion_) return;
    platform::Point corners[4];
    for (int i = 0; i < 4; ++i) {
        const auto marker = clip_->getChildByName(kMarkers[i]);
        if (!marker) return;
        corners[i] = cornerOf(*marker, *clip_);
    }
    distortion_->draw(g, corners[0], corners[1], corners[2], corners[3]);
    // Measured in the clip's coordinates, the same for both kinds of layer.
    const double width = layer_->getBounds(clip_.get()).width;
    if (width < BLUR_WIDTH) {
        // The blur grows evenly as the layer shrinks: a width of 125 gives 2 * 125 / 250 = 1, and
        // a width near 0 gives almost 2.
        const double blur = 2 * (BLUR_WIDTH - width) / BLUR_WIDTH;
        layer_->setFilters({std::make_shared<platform::BlurFilter>(blur, blur, 1)});
    }
}

void VideoPlayerView::stopVideo() {
    // The tweens and timers go first, even without a clip. Calling this again with nothing running
    // changes nothing.
    zoom_.kill();
    layerZoom_.kill();
    delayedFinish_.kill();
    // Also the fade: started later, it would darken a step that has nothing to do with it.
    fadeStart_.kill();
    if (!clip_) return;
    clip_->stop();
    frameListener_.reset();
}

void VideoPlayerView::finish() {
    // Stopping must come before the event: a listener may start the next step during the dispatch,
    // and a later stop would end that new step.
    stopVideo();
    dispatchEvent(VideoEvent(VideoEvent::VIDEO_FINISH));
}

void VideoPlayerView::startBlende() {
    if (blende_) blende_->gotoAndPlay(2);
}

void VideoPlayerView::tapped() {
    ++numberOfClicks_;
    // On Android the first tap after show() is only counted, whether taps pause or go back; the
    // second is the first to act.
    if (AppConsts::isAndroid() && numberOfClicks_ == 1) return;
    if (!pauseEnabled_) {
        dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::BACK_BUTTON_CLICK));
        return;
    }
    if (!clip_) return;
    if (clip_->isPlaying())
        clip_->stop();
    else
        clip_->play();
}

void VideoPlayerView::show() {
    numberOfClicks_ = 0;
    View::show();
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(1).ease(platform::Easing::quadOut);
}

void VideoPlayerView::hide() {
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(0).ease(platform::Easing::quadOut);
    // The step stops at once, while the fade-out is still running over its last picture.
    stopVideo();
}

}  // namespace games
