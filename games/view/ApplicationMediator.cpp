#include "games/view/ApplicationMediator.h"

#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"

namespace games {

ApplicationMediator::ApplicationMediator(std::shared_ptr<MainWeb> app)
    : BaseMediator(AppConsts::APPLICATION_MEDIATOR, app), app_(std::move(app)) {
    log = platform::Logger("games.view::ApplicationMediator");
}

}  // namespace games
