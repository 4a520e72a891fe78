/*
 * Picks the bombing, finds its spot, makes sure that spot's train is loaded and then lets the
 * gallery model prepare the replay. When the train is missing the command ends early and is run
 * again by the train loader's follow-up, which is this same notification.
 */
#include "games/controller/appCommands/ShowBombingCommand.h"

#include <memory>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/controller/appCommands/TrainWait.h"
#include "games/model/BombingsProxy.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/SpotVO.h"
#include "platform/mvc/Facade.h"

namespace games {

void ShowBombingCommand::execute(const platform::Notification& note) {
    auto bombings = facade()->retrieveProxy<BombingsProxy>(AppConsts::BOMBINGS_PROXY);
    auto config = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    if (!bombings || !config) return log.error("no gallery or configuration model");
    // Made the current bombing at once, because the follow-up after the train wait is given by
    // name alone and the second run takes the bombing from the model.
    if (const auto* body = note.bodyAs(AppConsts::SHOW_BOMBING, log); body && *body)
        bombings->setCurrentBombing(*body);
    const std::shared_ptr<BombingVO> bombing = bombings->getCurrentBombing();
    if (!bombing) return log.warn("no bombing to show");

    const auto spot = config->getSpotBySpotId(bombing->spotId);
    if (!spot) {
        // Not even the fallback spot is configured: there is no scene to put the bombing on.
        log.error("no spot for the bombing {0}: it can't be replayed", bombing->id);
        sendNotification(AppConsts::SHOW_INFO_MESSEAGE,
                         std::make_shared<InfoMessageVO>(T::LOAD_BOMBING_IMAGE_ERROR, false, true, true));
        return;
    }
    // Asks by the found spot's id, which differs from the bombing's spotId when the fallback spot
    // was chosen; the check and the load must use the same id, or the second run would wait again.
    if (!config->allTrainsLoaded({spot->id})) {
        TrainWait::start(*facade(), T::LOAD_TRAIN, {spot->id}, AppConsts::SHOW_BOMBING);
        return;
    }
    bombings->prepareBombing(bombing);
}

}  // namespace games
