/*
 * Ties the start-up command to the notification that startup() sends, so the registration has to
 * be in place before that call for the send to run anything.
 */
#include "games/ApplicationFacade.h"

#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "games/controller/ApplicationStartupCommand.h"

namespace games {

std::shared_ptr<ApplicationFacade> ApplicationFacade::getInstance() {
    return Facade::getInstance<ApplicationFacade>(AppConsts::APP_NAME);
}

void ApplicationFacade::initializeController() {
    registerCommand<ApplicationStartupCommand>(STARTUP);
}

void ApplicationFacade::startup(std::shared_ptr<MainWeb> app) {
    sendNotification(STARTUP, std::move(app));
}

}  // namespace games
