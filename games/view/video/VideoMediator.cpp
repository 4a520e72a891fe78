/*
 * Turns notifications into a running replay. handleNotification() picks a playlist, play() keeps
 * it, and startNextStep() hands one entry at a time to the view. The view's VIDEO_FINISH event
 * leads back to startNextStep(), so the replay advances by events until getNext() gives null.
 * Android's first step is the exception: a timer ends it, not the view.
 */
#include "games/view/video/VideoMediator.h"

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/MovieVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/model/vo/TrainVO.h"
#include "games/view/video/VideoEvent.h"
#include "platform/mvc/Facade.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {
constexpr double kFirstStepSeconds = 0.2;
}

// The base class is initialised before view_, so it is given the pointer while view still holds
// it; the move comes last.
VideoMediator::VideoMediator(std::shared_ptr<VideoPlayerView> view)
    : BaseMediator(AppConsts::VIDEO_MEDIATOR, view), view_(std::move(view)) {
    log = platform::Logger("games.view.video::VideoMediator");
    finishListener_ = view_->listen(VideoEvent::VIDEO_FINISH, [this](platform::Event&) {
        // The view has already stopped its clip when it raises this event, so this second stop
        // finds nothing running.
        view_->stopVideo();
        startNextStep();
    });
}

VideoMediator::~VideoMediator() {
    // The delayed call captures this and must not fire once the mediator is gone.
    firstStepCut_.kill();
}

std::shared_ptr<ConfigProxy> VideoMediator::config() const {
    // There may be no facade, which counts as a missing model; callers then do nothing.
    auto config = facade() ? facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY) : nullptr;
    if (!config) log.error("no configuration model");
    return config;
}

void VideoMediator::onRegister() {
    // The view is on the display tree by now, so setting the scale mode lays it out.
    if (const auto cfg = config()) {
        view_->setScaleMode(cfg->zoomMovieToStage());
        view_->enablePlayPause(cfg->isModeVideo());
    }
}

std::vector<std::string> VideoMediator::listNotificationInterests() const {
    auto names = BaseMediator::listNotificationInterests();
    names.insert(names.end(), {AppConsts::SHOW_VIDEO, AppConsts::SHOW_MOVIE, AppConsts::START_PAINT,
                               AppConsts::HIDE_VIDEO});
    return names;
}

void VideoMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    const std::string& name = note.name();
    // Handled before the configuration is looked up, so the player hides even without a model.
    if (name == AppConsts::START_PAINT) return hideView();
    const auto cfg = config();
    if (!cfg) return;
    if (name == AppConsts::HIDE_VIDEO) {
        if (!cfg->isModeVideo()) hideView();
        return;
    }
    if (name == AppConsts::SHOW_VIDEO) {
        cfg->setViewId(AppConsts::VIEW_VIDEO);
        const auto spot = cfg->getSpot();
        if (!spot) {
            log.error("SHOW_VIDEO without a current spot: nothing to replay");
            return;
        }
        if (spot->trainVO) spot->trainVO->shuffle();
        // A playlist of one entry lets the single drawing take the same path as a whole movie.
        return play(std::make_shared<MovieVO>(MovieVO::Spots{spot}));
    }
    if (name == AppConsts::SHOW_MOVIE) {
        cfg->setViewId(AppConsts::VIEW_MOVIE);
        if (!cfg->movieVO()) {
            log.error("SHOW_MOVIE without a playlist: nothing to replay");
            return;
        }
        play(cfg->movieVO());
    }
}

void VideoMediator::play(std::shared_ptr<MovieVO> movie) {
    movieVO_ = std::move(movie);
    startNextStep();
    view_->show();
}

void VideoMediator::startNextStep() {
    const auto item = movieVO_ ? movieVO_->getNext() : nullptr;
    if (!item) return;
    // The picture has to be set first: startVideo() draws it onto frame 1 at once, and would
    // otherwise use the previous step's picture.
    view_->setTrainImage(item->bitmapData);
    view_->startVideo(item->movie, item->yPos);
    sendNotification(AppConsts::ON_BOMBING_MOVIE_START, movieVO_->getCurrentBombingVO());
    if (isFirstPlay && AppConsts::isAndroid()) {
        // Cleared before the timer is armed, so the startNextStep() inside the callback doesn't
        // arm another cut. The callback calls stopVideo(), which raises no VIDEO_FINISH, and
        // therefore has to start the next step itself.
        isFirstPlay = false;
        firstStepCut_ = platform::Tweener::delayedCall(kFirstStepSeconds, [this] {
            view_->stopVideo();
            startNextStep();
        });
    }
}

void VideoMediator::hideView() {
    // A hidden player starts no step: the cut of the first one goes with it.
    firstStepCut_.kill();
    view_->hide();
}

}  // namespace games
