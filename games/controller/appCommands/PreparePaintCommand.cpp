/*
 * Holds painting back until the current spot's train is loaded, either starting it at once or
 * leaving the start to the train wait.
 */
#include "games/controller/appCommands/PreparePaintCommand.h"

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/controller/appCommands/TrainWait.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/SpotVO.h"
#include "games/model/vo/TrainVO.h"
#include "platform/mvc/Facade.h"

namespace games {

void PreparePaintCommand::execute(const platform::Notification& note) {
    log.trace("execute {0}", note.name());
    const auto config = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    const auto spot = config ? config->getSpot() : nullptr;
    // A missing configuration model gives a null spot above, so it ends in this same error.
    if (!spot || !spot->trainVO) {
        log.error("no current spot with a train: painting does not start");
        return;
    }
    if (spot->trainVO->isLoaded()) {
        sendNotification(AppConsts::START_PAINT);
        return;
    }
    // START_PAINT goes along as a follow-up name, so both ways lead to the same notification.
    TrainWait::start(*facade(), T::LOAD_TRAIN, {spot->trainVO->id}, AppConsts::START_PAINT);
}

}  // namespace games
