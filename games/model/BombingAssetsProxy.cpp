/*
 * Loads the pictures of a list of bombings and turns them into a playlist for the replay. An error
 * starts the load again with the pictures that have not failed, until a batch completes; then the
 * playlist is built and the play notification is sent. Two lists are kept apart for this: the
 * caller's own, which identifies the page, and the shrinking one that is being loaded.
 */
#include "games/model/BombingAssetsProxy.h"

#include <cmath>

#include "games/consts/T.h"
#include "games/model/ConfigProxy.h"
#include "games/model/MovieVO.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/model/vo/TrainVO.h"
#include "platform/assets/BatchLoaderEvent.h"
#include "platform/display/Bitmap.h"
#include "platform/mvc/Facade.h"

namespace games {

namespace {

// The same weight for each picture gives equal shares of the progress: with four pictures, each
// counts for a quarter.
constexpr double kPictureWeight = 10;
// Each spot of a page replay shows at most this many of its scene clips.
constexpr int kClipsPerSpot = 3;

}  // namespace

BombingAssetsProxy::BombingAssetsProxy() : AssetsProxy(AppConsts::BOMBING_ASSETS_PROXY) {
    loaderName = "BombingAssetsLoader";
    log = platform::Logger("games.model::BombingAssetsProxy");
}

void BombingAssetsProxy::onRegister() {
    config_ = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    if (!config_) log.error("the replay picture loader needs the configuration model");
}

void BombingAssetsProxy::loadBombingImages(const std::shared_ptr<Bombings>& bombings,
                                           const std::vector<platform::BatchItem>& failedItems) {
    loader()->clear();
    // Only a first attempt sets the page's list. A retry comes with failed items and a reduced
    // list, which must not replace the object that getMovieVO compares with.
    if (failedItems.empty()) firstLoadList_ = bombings;
    auto loading = std::make_shared<Bombings>();
    for (const auto& bombing : bombings ? *bombings : Bombings{}) {
        bool failed = false;
        for (const auto& item : failedItems)
            failed = failed || item.id == bombing->assetsId;
        if (failed) continue;
        const std::string address = config_ ? config_->getVersionPath(bombing->image) : bombing->image;
        loader()->add(address, bombing->assetsId, kPictureWeight, platform::BatchItem::Kind::Picture);
        loading->push_back(bombing);
    }
    // The reduced list is a new object, so the caller's list keeps its bombings.
    loadingList_ = std::move(loading);
    sendNotification(AppConsts::SHOW_INFO_MESSEAGE, std::make_shared<InfoMessageVO>(T::LOAD_BOMBING_IMAGES));
    loader()->start();
}

std::shared_ptr<MovieVO> BombingAssetsProxy::getMovieVO(const std::shared_ptr<Bombings>& bombings) const {
    // Compares list objects, not contents. firstLoadList_ changes when a load begins and
    // movieList_ when one completes: while page B loads after page A, A fails the first comparison
    // and B the second, so neither gets the old playlist.
    return bombings && bombings == firstLoadList_ && bombings == movieList_ ? movieVO_ : nullptr;
}

void BombingAssetsProxy::onAllError(const platform::BatchLoaderEvent& event) {
    log.warn("onAllError() {0}: loading again without it", event.itemId());
    // Works from the list of the last attempt, so losses add up: of five pictures, one failure
    // leaves four to load and another leaves three.
    loadBombingImages(loadingList_, loader()->failedItems());
}

void BombingAssetsProxy::onAllProgress(const platform::BatchLoaderEvent& event) {
    const std::string percent = std::to_string(static_cast<long>(std::lround(event.progress() * 100)));
    sendNotification(
        AppConsts::SHOW_INFO_MESSEAGE,
        std::make_shared<InfoMessageVO>(T::fill(T::LOAD_BOMBING_IMAGES_PROGRESS, {{"%PERCENT%", percent}})));
}

void BombingAssetsProxy::onAllLoaded(const platform::BatchLoaderEvent* event) {
    if (!event) return;  // the watchdog, never armed here
    // Built before the notification, so that its receiver finds the finished playlist in
    // getMovieVO.
    buildMovieVO();
    sendNotification(AppConsts::PLAY_MOVIE_FROM_HALL_OF_FAME);
}

// Makes one playlist entry for each loaded bombing, in list order. A bombing whose spot is unknown
// or whose picture does not decode is left out, so the playlist can be shorter than the list, or
// empty.
void BombingAssetsProxy::buildMovieVO() {
    std::vector<std::shared_ptr<SpotVO>> spots;
    for (const auto& bombing : *loadingList_) {
        const auto spot = config_ ? config_->getSpotBySpotId(bombing->spotId) : nullptr;
        if (!spot) {
            log.warn("buildMovieVO() spot not found!");
            continue;
        }
        const auto picture = getBitmap(bombing->assetsId);
        if (!picture) continue;
        // The picture goes onto a clone, so the configured spot stays without it and two bombings
        // on one spot each keep their own.
        auto copy = spot->clone();
        picture->setSmoothing(true);
        copy->bitmapData = picture->bitmapData();
        copy->bitmap = picture;
        if (copy->trainVO) copy->trainVO->shuffle();
        spots.push_back(std::move(copy));
    }
    // Counts the bombings loaded, not the entries built: two bombings with one left out still give
    // 3, a single one gives 0.
    const int limit = loadingList_->size() > 1 ? kClipsPerSpot : 0;
    movieVO_ = std::make_shared<MovieVO>(std::move(spots), MovieVO::MODE_NORMAL, limit);
    // Ties the playlist to the caller's list even when retries have shortened the loaded one.
    movieList_ = firstLoadList_;
}

}  // namespace games
