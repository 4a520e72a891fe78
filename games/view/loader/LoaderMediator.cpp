/*
 * Links the splash to the loading: the end of the intro sends LOAD_ASSETS, the two progress
 * notifications are merged into one bar value, and either of the two closing notifications hides
 * the splash. Loading therefore waits for the view's ANIMATION_COMPLETE, which is subscribed to in
 * setViewComponent.
 */
#include "games/view/loader/LoaderMediator.h"

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "platform/mvc/Facade.h"
#include "platform/mvc/Notification.h"

namespace games {

LoaderMediator::LoaderMediator(std::shared_ptr<LoaderView> view)
    : BaseMediator(AppConsts::LOADER_MEDIATOR, std::move(view)) {
    log = platform::Logger("games.view.loader::LoaderMediator");
}

void LoaderMediator::setViewComponent(std::shared_ptr<platform::DisplayObject> view) {
    BaseMediator::setViewComponent(view);
    if (!view) return;
    // The subscription is kept in a member because its callback uses this mediator; a new view's
    // subscription takes the place of the one held before.
    animationListener_ = view->listen(LoaderView::ANIMATION_COMPLETE, [this](platform::Event&) {
        log.trace("intro done: loading starts");
        sendNotification(AppConsts::LOAD_ASSETS);
    });
}

LoaderView* LoaderMediator::view() const {
    // The cast is unchecked, so the view component has to be a LoaderView, as the constructor
    // requires.
    return static_cast<LoaderView*>(getViewComponent().get());
}

std::vector<std::string> LoaderMediator::listNotificationInterests() const {
    auto interests = BaseMediator::listNotificationInterests();
    interests.insert(interests.end(),
                     {AppConsts::UPDATE_ASSETS_LOAD_PROGRESS, AppConsts::UPDATE_TRAINS_LOAD_PROGRESS,
                      AppConsts::TRAINS_LOADED, AppConsts::DISTRIBUTE_ASSETS_COMMAND});
    return interests;
}

double LoaderMediator::assetShare() const {
    const auto config = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    // A missing config model counts as not being in video mode, which gives the assets the whole
    // bar.
    return config && config->isModeVideo() ? 0.5 : 1;
}

void LoaderMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    const std::string& name = note.name();
    if (name == AppConsts::UPDATE_ASSETS_LOAD_PROGRESS || name == AppConsts::UPDATE_TRAINS_LOAD_PROGRESS) {
        const bool assets = name == AppConsts::UPDATE_ASSETS_LOAD_PROGRESS;
        const double* progress = note.bodyAs(
            assets ? AppConsts::UPDATE_ASSETS_LOAD_PROGRESS : AppConsts::UPDATE_TRAINS_LOAD_PROGRESS, log);
        // Without a usable number in the body the bar stays as it is.
        if (!progress) return;
        const double f = assetShare();
        // In video mode f is 0.5: assets at 0.4 give 0.2, and trains at 0.4 give 0.5 + 0.4 * 0.5 =
        // 0.7. Otherwise f is 1, so assets at 0.4 give 0.4 and a trains value gives 1.
        view()->setProgress(assets ? f * *progress : f + *progress * (1 - f));
    } else if (name == AppConsts::TRAINS_LOADED || name == AppConsts::DISTRIBUTE_ASSETS_COMMAND) {
        view()->hide();
    }
}

}  // namespace games
