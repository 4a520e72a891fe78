/*
 * Works in passes: each one checks the trains, then the pictures, and returns as soon as it has
 * asked for something missing. The train loader's follow-up is this same notification, so the
 * command starts over from the top. What carries over between passes is the page kept in the
 * assets model.
 */
#include "games/controller/appCommands/PlayMovieFromHallOfFameCommand.h"

#include <memory>
#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/controller/appCommands/TrainWait.h"
#include "games/model/BombingAssetsProxy.h"
#include "games/model/ConfigProxy.h"
#include "games/model/MovieVO.h"
#include "games/model/vo/BombingPageVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/SpotVO.h"
#include "platform/mvc/Facade.h"

namespace games {

void PlayMovieFromHallOfFameCommand::execute(const platform::Notification& note) {
    auto assets = facade()->retrieveProxy<BombingAssetsProxy>(AppConsts::BOMBING_ASSETS_PROXY);
    auto config = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    if (!assets || !config) return log.error("no replay picture loader or configuration model");
    // The follow-up is passed on as a bare name, so the page must be stored here for the next pass
    // to find it.
    if (const auto* body = note.bodyAs(AppConsts::PLAY_MOVIE_FROM_HALL_OF_FAME, log); body && *body)
        assets->bombingPage = *body;
    const std::shared_ptr<BombingPageVO> page = assets->bombingPage;

    if (page) {
        // Bombings on no spot at all are left out of the replay, so their trains are not asked for.
        std::vector<std::string> spotIds;
        // The found spot's own id is collected, not the bombing's, since the lookup can answer
        // with a fallback spot. Two unknown ids may therefore both add the fallback's id.
        for (const auto& id : page->getSpotIds())
            if (const auto spot = config->getSpotBySpotId(id)) spotIds.push_back(spot->id);
        if (!config->allTrainsLoaded(spotIds)) {
            TrainWait::start(*facade(), T::LOAD_TRAINS, std::move(spotIds),
                             AppConsts::PLAY_MOVIE_FROM_HALL_OF_FAME);
            return;
        }
        // No movie for these bombings yet means their pictures still have to be loaded.
        if (!assets->getMovieVO(page->bombings)) {
            assets->loadBombingImages(page->bombings);
            return;
        }
    }
    const std::shared_ptr<MovieVO> movie = assets->getMovieVO();
    // Hidden before the outcome is known, as the error box below uses the same message box and
    // would vanish if this came after it.
    sendNotification(AppConsts::HIDE_INFO_MESSEAGE);
    if (!movie || movie->spots.empty()) {
        // Every picture failed, or no bombing has a spot: a replay would have nothing to show.
        log.warn("no bombing of the page could be loaded: no replay");
        sendNotification(AppConsts::SHOW_INFO_MESSEAGE,
                         std::make_shared<InfoMessageVO>(T::LOAD_BOMBING_IMAGE_ERROR, false, true, true));
        return;
    }
    // Stored ahead of the notification, so a receiver that reads the movie from the configuration
    // model finds this one.
    config->setMovieVO(movie);
    sendNotification(AppConsts::SHOW_MOVIE, movie);
}

}  // namespace games
