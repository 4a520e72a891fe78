/*
 * Resolves the spot ids in the notification to configured trains and hands them to the train
 * model, together with the name of the notification that ends the load.
 */
#include "games/controller/assetloading/LoadTrainsCommand.h"

#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/TrainProxy.h"
#include "platform/mvc/Facade.h"

namespace games {

void LoadTrainsCommand::execute(const platform::Notification& note) {
    const std::string followUp = note.type().empty() ? AppConsts::TRAINS_LOADED : note.type();
    const auto* ids = note.bodyAs(AppConsts::LOAD_TRAINS);
    const auto config = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    const auto trains = facade()->retrieveProxy<TrainProxy>(AppConsts::TRAIN_PROXY);
    // Returning here also drops the follow-up, so a start routing passed as the type does not run.
    if (!config || !trains) {
        log.error("execute() needs the configuration and the train model: nothing is loaded");
        return;
    }
    log.trace("execute() {0} ids, then {1}", ids ? ids->size() : 0, followUp);
    trains->loadTrains(config->getTrains(ids ? *ids : std::vector<std::string>{}), followUp);
}

}  // namespace games
