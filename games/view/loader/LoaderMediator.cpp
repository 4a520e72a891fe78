#include "games/view/loader/LoaderMediator.h"

#include "games/consts/AppConsts.h"

namespace games {

LoaderMediator::LoaderMediator(std::shared_ptr<LoaderView> view)
    : BaseMediator(AppConsts::LOADER_MEDIATOR, std::move(view)) {
    log = platform::Logger("games.view.loader::LoaderMediator");
}

}  // namespace games
