#include "games/controller/assetloading/DistributeAssetsCommandBase.h"

#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/SoundProxy.h"
#include "games/view/ApplicationMediator.h"
#include "games/view/applicationBar/ApplicationBarMediator.h"
#include "games/view/applicationBar/ApplicationBarView.h"
#include "games/view/info/InfoMediator.h"
#include "games/view/info/InfoView.h"
#include "games/view/sound/SoundMediator.h"
#include "games/view/sound/SoundView.h"
#include "platform/core/Create.h"
#include "platform/mvc/Facade.h"

namespace games {

void DistributeAssetsCommandBase::execute(const platform::Notification& note) {
    log.trace("execute {0}", note.name());
    platform::Facade& hub = *facade();
    configProxy = hub.retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    appMediator = hub.retrieveMediator<ApplicationMediator>(AppConsts::APPLICATION_MEDIATOR);
    if (!configProxy || !appMediator || !appMediator->app()) {
        log.error("the start routing needs the configuration model and the entry object: nothing is shown");
        return;
    }
    layer = appMediator->app()->getMainSprite();
    initProxies();
    initViews();
    startApplication();
}

void DistributeAssetsCommandBase::initProxies() {
    configProxy->updateSpotsWithTrains();
    if (configProxy->useSound()) {
        if (auto sound = facade()->retrieveProxy<SoundProxy>(AppConsts::SOUND_PROXY))
            sound->setSounds(configProxy->config());
    }
    if (configProxy->isMovieApp()) {
        AppConsts::IMAGE_BASE_PATH = configProxy->baseUrl();
        AppConsts::isApp = true;
    }
}

void DistributeAssetsCommandBase::initViews() {
    platform::Facade& hub = *facade();
    auto bar = std::make_shared<ApplicationBarView>();
    layer->addChild(bar);
    hub.registerMediator(platform::create<ApplicationBarMediator>(bar));
    // The supplied bombings' replay and their editing keep the way back closed for the whole run.
    if (configProxy->isModeVideo() || configProxy->isModeEditBombing()) bar->disableBackBtn();
    if (configProxy->useSound()) {
        auto soundBar = platform::create<SoundView>();
        layer->addChild(soundBar);
        hub.registerMediator(platform::create<SoundMediator>(soundBar));
    }
    auto info = platform::create<InfoView>();
    layer->addChild(info);
    hub.registerMediator(platform::create<InfoMediator>(info));
}

void DistributeAssetsCommandBase::startApplication() {
    if (configProxy->isModeSpotOnly()) {
        if (auto spot = configProxy->getSpotBySpotId(configProxy->getSpotIdFromOutSide().value_or(""))) {
            sendNotification(AppConsts::EDIT_BOMBING, spot);
            return;
        }
        // The start parameter is not logged: start parameters may hold secrets.
        log.warn("startApplication() the spot the page names is not configured: the ordinary start follows");
    }
    sendNotification(AppConsts::CHECK_WELCOME_COMMAND);
}

}  // namespace games
