#include "games/controller/init/ViewPrepCommand.h"

#include "games/ApplicationFacade.h"
#include "games/MainWeb.h"
#include "games/view/ApplicationMediator.h"
#include "games/view/analytics/AnalyticsMediator.h"
#include "games/view/loader/LoaderMediator.h"
#include "games/view/loader/LoaderView.h"
#include "platform/core/Create.h"
#include "platform/mvc/Facade.h"

namespace games {

void ViewPrepCommand::execute(const platform::Notification& note) {
    const auto* app = note.bodyAs(ApplicationFacade::STARTUP, log);
    if (!app || !*app) {
        log.error("startup without the entry object: no mediators");
        return;
    }
    // The tween engine needs no switching on: its display properties, the fade with visibility among
    // them, are always there.
    platform::Facade& hub = *facade();
    hub.registerMediator(platform::create<ApplicationMediator>(*app));
    hub.registerMediator(platform::create<AnalyticsMediator>(*app));
    auto loader = std::make_shared<LoaderView>();
    (*app)->getLoaderSprite()->addChild(loader);
    hub.registerMediator(platform::create<LoaderMediator>(loader));
}

}  // namespace games
