#include "games/controller/appCommands/PreparePaintCommand.h"

#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/model/vo/TrainVO.h"
#include "platform/core/Runtime.h"
#include "platform/mvc/Facade.h"

namespace games {

void PreparePaintCommand::execute(const platform::Notification& note) {
    log.trace("execute {0}", note.name());
    const auto config = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    const auto spot = config ? config->getSpot() : nullptr;
    if (!spot || !spot->trainVO) {
        log.error("no current spot with a train: painting does not start");
        return;
    }
    if (spot->trainVO->isLoaded()) {
        sendNotification(AppConsts::START_PAINT);
        return;
    }
    sendNotification(AppConsts::SHOW_INFO_MESSEAGE, std::make_shared<InfoMessageVO>(T::LOAD_TRAIN));
    // The message stays up at least this long before the loader starts and later hides it.
    const std::weak_ptr<platform::Facade> hub = platform::Facade::find(facade()->key());
    const std::vector<std::string> ids{spot->trainVO->id};
    platform::Runtime::current().loop().callLater(LOAD_DELAY_MS, [hub, ids] {
        if (const auto alive = hub.lock())
            alive->sendNotification(AppConsts::LOAD_TRAINS, ids, AppConsts::START_PAINT);
    });
}

}  // namespace games
