/*
 * Creates the eight models of the game and registers them one by one on the facade, giving the
 * configuration and the server model the start info of the entry object beforehand.
 */
#include "games/controller/init/ModelPrepCommand.h"

#include "games/ApplicationFacade.h"
#include "games/MainWeb.h"
#include "games/model/AppStatsProxy.h"
#include "games/model/AssetsProxy.h"
#include "games/model/BombingAssetsProxy.h"
#include "games/model/BombingsProxy.h"
#include "games/model/ConfigProxy.h"
#include "games/model/SoundProxy.h"
#include "games/model/TrainProxy.h"
#include "games/model/server/ServerProxy.h"
#include "platform/core/Create.h"
#include "platform/mvc/Facade.h"

namespace games {

void ModelPrepCommand::execute(const platform::Notification& note) {
    const auto* app = note.bodyAs(ApplicationFacade::STARTUP, log);
    // The body holds a pointer, so a missing body and a null entry object are tested separately.
    if (!app || !*app) {
        log.error("startup without the entry object: no models");
        return;
    }
    platform::Facade& hub = *facade();
    const platform::StartInfo& info = (*app)->startInfo();

    auto config = platform::create<ConfigProxy>();
    config->setStartInfo(info);
    hub.registerProxy(config);
    hub.registerProxy(platform::create<AppStatsProxy>());
    hub.registerProxy(platform::create<AssetsProxy>());
    hub.registerProxy(platform::create<TrainProxy>());
    auto server = platform::create<ServerProxy>();
    server->setStartInfo(info);
    hub.registerProxy(server);
    // BombingsProxy fetches the configuration and the server model in its onRegister; registered
    // ahead of them it would keep null pointers, and its page loads would return at once.
    hub.registerProxy(platform::create<BombingsProxy>());
    hub.registerProxy(platform::create<BombingAssetsProxy>());
    hub.registerProxy(platform::create<SoundProxy>());
}

}  // namespace games
