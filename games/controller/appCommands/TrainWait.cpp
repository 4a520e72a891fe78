#include "games/controller/appCommands/TrainWait.h"

#include <memory>

#include "games/consts/AppConsts.h"
#include "games/model/vo/InfoMessageVO.h"
#include "platform/core/Runtime.h"
#include "platform/mvc/Facade.h"

namespace games {

namespace {
// Gives the wait box time to show before the loading takes the thread.
constexpr double kPauseMs = 1000;
}  // namespace

void TrainWait::start(platform::Facade& hub, const char* text, std::vector<std::string> ids,
                      const std::string& followUp) {
    hub.sendNotification(AppConsts::SHOW_INFO_MESSEAGE, std::make_shared<InfoMessageVO>(text));
    // The hub is found again by its key: it may be gone by then (a test, the end of the run).
    platform::Runtime::current().loop().callLater(
        kPauseMs, [key = hub.key(), ids = std::move(ids), followUp] {
            if (auto hub = platform::Facade::find(key))
                hub->sendNotification(AppConsts::LOAD_TRAINS, ids, followUp);
        });
}

}  // namespace games
