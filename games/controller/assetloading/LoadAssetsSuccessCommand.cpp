#include "games/controller/assetloading/LoadAssetsSuccessCommand.h"

#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/model/AssetsProxy.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/SpotVO.h"
#include "platform/mvc/Facade.h"

namespace games {

void LoadAssetsSuccessCommand::execute(const platform::Notification& note) {
    log.trace("execute {0}", note.name());
    const auto config = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    const auto assets = facade()->retrieveProxy<AssetsProxy>(AppConsts::ASSET_PROXY);
    if (!config || !assets) {
        log.error("execute() needs the configuration and the asset model: the start stops here");
        return;
    }
    config->setData(assets->getXML("configXML"));
    if (!config->isModeVideo()) {
        sendNotification(AppConsts::DISTRIBUTE_ASSETS_COMMAND);
        return;
    }
    // The replay puts each bombing on the spot that the spot lookup finds, alternative ids and the
    // fallback spot included, so that spot's train is the one to load; an id that leads nowhere stays
    // as it is and loads nothing.
    std::vector<std::string> ids;
    for (const std::string& id : config->getBombingSpotIds()) {
        const auto spot = config->getSpotBySpotId(id);
        ids.push_back(spot ? spot->id : id);
    }
    sendNotification(AppConsts::LOAD_TRAINS, ids, AppConsts::DISTRIBUTE_ASSETS_COMMAND);
}

}  // namespace games
