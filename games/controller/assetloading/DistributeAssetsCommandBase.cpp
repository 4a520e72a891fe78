#include "games/controller/assetloading/DistributeAssetsCommandBase.h"

#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/view/ApplicationMediator.h"
#include "games/view/applicationBar/ApplicationBarMediator.h"
#include "games/view/applicationBar/ApplicationBarView.h"
#include "games/view/blackbook/showbombing/ShowBombingMediator.h"
#include "games/view/blackbook/showbombing/ShowBombingView.h"
#include "games/view/info/InfoMediator.h"
#include "games/view/info/InfoView.h"
#include "games/view/paintMenu/PaintMenu.h"
#include "games/view/paintMenu/PaintMenuMediator.h"
#include "games/view/overlaymenu/OverlayMenuMediator.h"
#include "games/view/overlaymenu/OverlayMenuView.h"
#include "games/view/video/VideoMediator.h"
#include "games/view/video/VideoPlayerView.h"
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
    // The paint screen, made by its own step, holds the toolbar.
    std::shared_ptr<platform::DisplayObjectContainer> paintView;
    // The paint toolbar inside the paint screen; its mediator is the first screen mediator.
    if (paintView) {
        auto overlayMenu = std::make_shared<OverlayMenuView>();
        paintView->addChild(overlayMenu);
        hub.registerMediator(platform::create<OverlayMenuMediator>(overlayMenu));
    }
    // The brush panel lies inside the paint screen, above its toolbar.
    const auto paintMediator = hub.retrieveMediator(AppConsts::PAINT_MEDIATOR);
    if (auto paintScreen = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
            paintMediator ? paintMediator->getViewComponent() : nullptr)) {
        auto paintMenu = platform::create<PaintMenu>();
        paintMenu->setX(200);
        paintMenu->setY(layer->stage() ? layer->stage()->stageHeight() / 3.0 : 0);
        paintScreen->addChild(paintMenu);
        hub.registerMediator(platform::create<PaintMenuMediator>(paintMenu));
    }
    auto bombingDetail = platform::create<ShowBombingView>();
    layer->addChild(bombingDetail);
    hub.registerMediator(platform::create<ShowBombingMediator>(bombingDetail));
    auto player = platform::create<VideoPlayerView>();
    layer->addChild(player);
    hub.registerMediator(platform::create<VideoMediator>(player));
    if (configProxy->isMovieOnline()) player->setY(VideoPlayerView::WEB_OFFSET_Y);
    auto bar = std::make_shared<ApplicationBarView>();
    layer->addChild(bar);
    hub.registerMediator(platform::create<ApplicationBarMediator>(bar));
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
