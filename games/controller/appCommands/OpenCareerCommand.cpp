/*
 * Sets up the career mode before its menu opens: first the spot group, then the hardcore flag,
 * then in the apps at most one box, and last the spot menu. A missing model costs its own step
 * only, so the menu is requested in any case.
 */
#include "games/controller/appCommands/OpenCareerCommand.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "coreLib/utils/Nets.h"
#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/AppStatsProxy.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/InfoMessageVO.h"
#include "platform/mvc/Facade.h"

namespace games {

void OpenCareerCommand::execute(const platform::Notification& note) {
    log.trace("execute {0}", note.name());
    platform::Facade& hub = *facade();
    if (auto config = hub.retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY))
        config->setSpotGroup(AppConsts::SPOTS_CAREER);
    else
        log.error("no configuration model: the spot group stays as it is");

    // Without a body (the welcome check) the flag stays; a body without the field means off.
    if (const auto* body = note.bodyAs(AppConsts::OPEN_CAREER, log)) {
        // A body that is no object counts as one without the field. So {"hardcore": true} turns
        // the mode on, {} and {"hardcore": 1} turn it off, and {"hardcore": null} leaves it
        // unchanged.
        const auto field = body->is_object() ? body->find("hardcore") : body->end();
        if (field == body->end())
            AppConsts::HARDCORE_MODE = false;
        else if (!field->is_null())
            AppConsts::HARDCORE_MODE = field->is_boolean() ? field->get<bool>() : false;
    }

    if (AppConsts::isApp) {
        if (auto stats = hub.retrieveProxy<AppStatsProxy>(AppConsts::APP_STATS_PROXY)) offerBox(stats);
    }
    sendNotification(AppConsts::OPEN_SPOT_MENU);
}

void OpenCareerCommand::offerBox(const std::shared_ptr<AppStatsProxy>& stats) {
    const int launches = stats->getNumberOfLaunches();
    // Tested before the rating countdown, and the return below keeps the two boxes apart: on these
    // launches the rating request is skipped even if its countdown stands at 1, and the countdown
    // is not touched here.
    if (launches == AppConsts::NUMBER_OF_LAUNCHES_FOR_WEBSITE_INFO ||
        launches == 2 * AppConsts::NUMBER_OF_LAUNCHES_FOR_WEBSITE_INFO) {
        sendNotification(AppConsts::SHOW_INFO_MESSEAGE,
                         std::make_shared<InfoMessageVO>(T::WEBSITE_INFO(), true, false, true, true, 0, [] {
                             corelib::Nets::getURL(AppConsts::IMAGE_SERVER_BASE_PATH());
                         }));
        return;
    }
    // An exact match: a countdown of 0 is as silent as one of 2 or more.
    if (stats->getNumberOfLaunchesForRating() != 1) return;
    // The box outlives this command; the model lives for the whole run, but is held weakly all the same.
    std::weak_ptr<AppStatsProxy> model = stats;
    // Opens the store page first, which needs no model, then records the answer and takes the
    // countdown off 1, the value that brings up the box.
    auto rate = [model] {
        corelib::Nets::getURL(AppConsts::isIOS() ? AppConsts::IOS_APP_URL() : AppConsts::ANDROID_APP_URL());
        if (auto s = model.lock()) {
            s->setVoteDialogWasShown();
            s->decNumberOfLaunchesForRating();
        }
    };
    // Restarts the countdown at three times the usual number, so the request stays away until it
    // has come down to 1 again.
    auto later = [model] {
        if (auto s = model.lock())
            s->setNumberOfLaunchesForRating(3 * AppConsts::NUMBER_OF_LAUNCHES_FOR_RATE_BOX);
    };
    sendNotification(
        AppConsts::SHOW_INFO_MESSEAGE,
        std::make_shared<InfoMessageVO>(T::PLEASE_RATE, true, false, true, true, 0, rate, later));
}

}  // namespace games
