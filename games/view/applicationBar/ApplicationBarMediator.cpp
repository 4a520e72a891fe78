/*
 * Passes the bar's back click on as a notification, and shows, hides or updates the bar according
 * to the notification that arrives. The names tested first in handleNotification need no
 * configuration; the later ones depend on its view id or mode. The mediator also listens to the
 * back notification it sends, so a click on its own bar comes round to handleNotification like a
 * back from elsewhere.
 */
#include "games/view/applicationBar/ApplicationBarMediator.h"

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/view/applicationBar/ApplicationBarEvent.h"
#include "platform/mvc/Facade.h"

namespace games {

ApplicationBarMediator::ApplicationBarMediator(std::shared_ptr<ApplicationBarView> bar)
    : BaseMediator(AppConsts::APPLICATION_BAR_MEDIATOR, bar), bar_(std::move(bar)) {
    log = platform::Logger("games.view.applicationBar::ApplicationBarMediator");
    backListener_ = bar_->listen(ApplicationBarEvent::ON_BACK_CLICK, [this](platform::Event&) {
        sendNotification(AppConsts::BACK_BUTTON_CLICK);
    });
}

std::vector<std::string> ApplicationBarMediator::listNotificationInterests() const {
    // Each name added here needs its branch in handleNotification. One without a branch would run
    // through to the end and be treated like a replay, with the back button set by isModeVideo.
    auto names = BaseMediator::listNotificationInterests();
    names.insert(names.end(), {AppConsts::OPEN_MAIN_MENU, AppConsts::OPEN_SPOT_MENU, AppConsts::START_PAINT,
                               AppConsts::SHOW_VIDEO, AppConsts::SHOW_MOVIE, AppConsts::OPEN_BLACKBOOK,
                               AppConsts::OPEN_HALL_OF_FAME, AppConsts::BACK_BUTTON_CLICK,
                               AppConsts::ENTER_USERNAME, AppConsts::LOGIN_SUCCESS, AppConsts::OPEN_WELCOME});
    return names;
}

std::shared_ptr<ConfigProxy> ApplicationBarMediator::config() const {
    auto config = facade() ? facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY) : nullptr;
    if (!config) log.error("no configuration model");
    return config;
}

void ApplicationBarMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    const std::string& name = note.name();
    if (name == AppConsts::OPEN_MAIN_MENU) {
        bar_->updateBackBtn(true);
        bar_->show();
        return;
    }
    if (name == AppConsts::ENTER_USERNAME || name == AppConsts::LOGIN_SUCCESS) return bar_->show();
    if (name == AppConsts::OPEN_WELCOME) return bar_->hide();
    if (name == AppConsts::OPEN_BLACKBOOK || name == AppConsts::OPEN_HALL_OF_FAME)
        return bar_->updateBackBtn();

    // Fetched only now, so that the cases above work without a configuration. When it is missing,
    // the remaining notifications leave the bar as it is.
    const auto cfg = config();
    if (!cfg) return;
    if (name == AppConsts::BACK_BUTTON_CLICK) {
        // The back rule has already set the screen id: back from a detail or a replay to a gallery.
        if (cfg->viewId() == AppConsts::VIEW_BLACKBOOK || cfg->viewId() == AppConsts::VIEW_HALL_OF_FAME)
            bar_->updateBackBtn();
        // Leaves before the general update below, so going back to a screen other than the two
        // galleries does not touch the button.
        return;
    }
    // Comes before the calls that disable or enable the button, so that those have the last word.
    bar_->updateBackBtn();
    if (name == AppConsts::OPEN_SPOT_MENU) {
        // In other modes the button stays as the update has just left it; nothing is enabled here.
        if (cfg->isModeNoLogin() || cfg->isModeEditBombing()) bar_->disableBackBtn();
        return;
    }
    // The paint screen, and the replays ("SHOW_VIDEO", "SHOW_MOVIE"), hold or free the back button.
    const bool held = name == AppConsts::START_PAINT ? cfg->isModeEditBombing() || cfg->isModeSpotOnly()
                                                     : cfg->isModeVideo();
    // Both outcomes are set outright, so a button disabled for an earlier screen is freed again.
    // START_PAINT while editing a bombing disables it; SHOW_MOVIE outside the video mode enables
    // it, even if a bombing is being edited.
    if (held)
        bar_->disableBackBtn();
    else
        bar_->enableBackBtn();
}

}  // namespace games
