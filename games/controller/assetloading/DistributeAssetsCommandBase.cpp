#include "games/controller/assetloading/DistributeAssetsCommandBase.h"

#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/server/ServerProxy.h"
#include "games/view/ApplicationMediator.h"
#include "games/view/applicationBar/ApplicationBarMediator.h"
#include "games/view/applicationBar/ApplicationBarView.h"
#include "games/view/info/InfoMediator.h"
#include "games/view/info/InfoView.h"
#include "games/view/login/LoginMediator.h"
#include "games/view/login/LoginView.h"
#include "games/view/spotMenu/SpotMenuMediator.h"
#include "games/view/spotMenu/SpotMenuView.h"
#include "games/view/startMenu/StartMenuBigView.h"
#include "games/view/startMenu/StartMenuMediator.h"
#include "games/view/startMenu/StartMenuMediumView.h"
#include "games/view/startMenu/StartMenuSmallView.h"
#include "games/view/welcome/WelcomeMediator.h"
#include "games/view/welcome/WelcomeView.h"
#include "platform/core/Create.h"
#include "platform/display/Stage.h"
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
    if (configProxy->isMovieApp()) {
        AppConsts::IMAGE_BASE_PATH = configProxy->baseUrl();
        AppConsts::isApp = true;
    }
}

void DistributeAssetsCommandBase::initViews() {
    platform::Facade& hub = *facade();
    auto spotMenu = std::make_shared<SpotMenuView>();
    layer->addChild(spotMenu);
    auto spotMenuMediator = platform::create<SpotMenuMediator>();
    hub.registerMediator(spotMenuMediator);
    spotMenuMediator->setViewComponent(spotMenu);
    // The menu's drawing is chosen once, by the stage height at start.
    const double stageHeight = layer->stage() ? layer->stage()->stageHeight() : AppConsts::HEIGHT;
    std::shared_ptr<StartMenuView> startMenu;
    if (stageHeight <= 490)
        startMenu = std::make_shared<StartMenuSmallView>();
    else if (stageHeight <= 778)
        startMenu = std::make_shared<StartMenuMediumView>();
    else
        startMenu = std::make_shared<StartMenuBigView>();
    layer->addChild(startMenu);
    hub.registerMediator(platform::create<StartMenuMediator>(startMenu));
    auto bar = std::make_shared<ApplicationBarView>();
    layer->addChild(bar);
    hub.registerMediator(platform::create<ApplicationBarMediator>(bar));
    auto login = std::make_shared<LoginView>();
    layer->addChild(login);
    hub.registerMediator(platform::create<LoginMediator>(login));
    auto server = hub.retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY);
    auto welcome = std::make_shared<WelcomeView>(server ? server->username() : "");
    layer->addChild(welcome);
    hub.registerMediator(platform::create<WelcomeMediator>(welcome));
    // The supplied bombings' replay and their editing keep the way back closed for the whole run.
    if (configProxy->isModeVideo() || configProxy->isModeEditBombing()) bar->disableBackBtn();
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
