#include "games/controller/appCommands/BackCommand.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/InfoMessageVO.h"
#include "platform/mvc/Facade.h"

namespace games {

void BackCommand::execute(const platform::Notification& note) {
    log.trace("execute {0}", note.name());
    platform::Facade& hub = *facade();
    auto config = hub.retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    if (!config) {
        log.error("no configuration model: nowhere to go back to");
        return;
    }
    const std::string view = config->viewId();
    if (view == AppConsts::VIEW_BLACKBOOK || view == AppConsts::VIEW_HALL_OF_FAME ||
        view == AppConsts::VIEW_SPOT_MENU) {
        // Without a login there is no main menu to return to.
        if (!config->isModeNoLogin()) sendNotification(AppConsts::OPEN_MAIN_MENU);
    } else if (view == AppConsts::VIEW_BOMBING_DETAIL) {
        config->setViewId(config->beforeLastViewId());
        sendNotification(AppConsts::HIDE_BOMBING_DETAIL);
    } else if (view == AppConsts::VIEW_PAINT) {
        confirmLeavingPaint(config);
    } else if (view == AppConsts::VIEW_VIDEO) {
        // Back to the same drawing, with the hardcore countdown left as it is.
        sendNotification(AppConsts::START_PAINT, nlohmann::json{{"noRestartOfPolice", true}});
    } else if (view == AppConsts::VIEW_MOVIE) {
        config->setViewId(config->lastViewId());
        sendNotification(AppConsts::HIDE_VIDEO);
    } else {
        sendNotification(AppConsts::CLOSE_APPLICATION);
    }
}

void BackCommand::confirmLeavingPaint(const std::shared_ptr<ConfigProxy>& config) {
    // The box outlives this command: its action reaches the hub only while it exists.
    std::weak_ptr<platform::Facade> hub = platform::Facade::find(facade()->key());
    std::weak_ptr<ConfigProxy> weakConfig = config;
    auto leave = [hub, weakConfig] {
        auto h = hub.lock();
        auto cfg = weakConfig.lock();
        if (!h || !cfg) return;
        // The paint screen opened by the blackbook's edit button returns there.
        h->sendNotification(cfg->beforeLastViewId() == AppConsts::VIEW_BLACKBOOK
                                ? AppConsts::CLOSE_PAINT_VIEW_AFTER_EDIT
                                : AppConsts::OPEN_SPOT_MENU);
    };
    sendNotification(
        AppConsts::SHOW_INFO_MESSEAGE,
        std::make_shared<InfoMessageVO>(T::GO_BACK_CONFIRMATION, true, false, true, true, 0, leave));
}

}  // namespace games
