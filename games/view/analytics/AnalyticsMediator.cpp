#include "games/view/analytics/AnalyticsMediator.h"

#include "games/consts/AppConsts.h"

namespace games {

AnalyticsMediator::AnalyticsMediator(std::shared_ptr<platform::DisplayObject> app)
    : BaseMediator(AppConsts::ANALYTICS_MEDIATOR, std::move(app)) {
    log = platform::Logger("games.view.analytics::AnalyticsMediator");
}

}  // namespace games
