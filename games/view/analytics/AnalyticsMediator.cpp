/*
 * Maps notifications to page paths and hands them to the runtime's page-view tracker. The table
 * kPages drives both the list of interests and the lookup in handleNotification, so a further page
 * needs one new row and nothing else. Registration reads the account id that goes along with each
 * page and then reports the start. Settings, store and tracker are each looked up at run time, and
 * the mediator carries on when one is absent.
 */
#include "games/view/analytics/AnalyticsMediator.h"

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/SpotVO.h"
#include "platform/core/Runtime.h"
#include "platform/mvc/Facade.h"
#include "platform/storage/LocalStorage.h"
#include "platform/system/PageViewTracker.h"
#include "platform/system/Settings.h"

namespace games {

namespace {
// Key of the flag in the local store. Under another key the flag already stored would not be
// found, and known devices would count as new.
constexpr const char* kFirstStart = "firstStart";

// The page path of each notification reported, some followed by the id of the current spot.
constexpr struct {
    // A string_view, so the comparison with the notification's name goes by text and not by
    // pointer.
    std::string_view note;
    const char* path;
    bool spotId;
} kPages[] = {
    {AppConsts::OPEN_MAIN_MENU, "/mainMenu", false},
    {AppConsts::OPEN_BLACKBOOK, "/blackbook", false},
    {AppConsts::OPEN_BRUSH_MENU, "/paint/brushMenu", false},
    {AppConsts::OPEN_CAREER, "/career", false},
    {AppConsts::OPEN_HALL_OF_FAME, "/hallOfFame", false},
    {AppConsts::OPEN_SPOT_MENU, "/spotMenu", false},
    {AppConsts::PREPARE_PAINT, "/startSpot/", true},
    {AppConsts::SAVE_CURRENT_IMAGE, "/save/", true},
    {AppConsts::START_PAINT, "/paint", false},
    {AppConsts::SHOW_VIDEO, "/paint/showVideo", false},
    {AppConsts::SHOW_MOVIE, "/paint/showMovie", false},
};
}  // namespace

AnalyticsMediator::AnalyticsMediator(std::shared_ptr<platform::DisplayObject> app)
    : BaseMediator(AppConsts::ANALYTICS_MEDIATOR, std::move(app)) {
    log = platform::Logger("games.view.analytics::AnalyticsMediator");
}

void AnalyticsMediator::onRegister() {
    const char* setting = AppConsts::isAndroid() ? ACCOUNT_SETTING_ANDROID
                          : AppConsts::isIOS()   ? ACCOUNT_SETTING_IOS
                                                 : ACCOUNT_SETTING_WEB;
    const auto* settings = platform::Runtime::current().find<platform::Settings>();
    // Must come before the trackPage call below, which already sends the account id. Without the
    // setting the id stays empty and pages are still handed over.
    accountId_ = settings ? settings->get(setting, "") : "";
    trackPage(firstStart() ? "/startNewApp" : "/start");
}

bool AnalyticsMediator::firstStart() {
    auto* storage = platform::Runtime::current().find<platform::LocalStorage>();
    const auto store = storage ? storage->open(AppConsts::SO_NAME, "/") : nullptr;
    if (!store) {
        log.warn("no local store: every start counts as the first");
        return true;
    }
    // A flag that was never stored reads as false, which is what marks the first run.
    if (store->get(kFirstStart).flag(false)) return false;
    store->set(kFirstStart, true);
    // A failed flush is only logged. This run still counts as the first, and the next one may as
    // well if the flag did not reach the store.
    if (!store->flush()) log.error("can't flush shared object");
    return true;
}

std::vector<std::string> AnalyticsMediator::listNotificationInterests() const {
    auto names = BaseMediator::listNotificationInterests();
    for (const auto& page : kPages)
        names.emplace_back(page.note);
    return names;
}

void AnalyticsMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    for (const auto& page : kPages) {
        if (note.name() != page.note) continue;
        trackPage(page.spotId ? withSpotId(page.path) : page.path);
        // The first matching row ends the search, so a second row for the same notification would
        // not be reported.
        return;
    }
}

// The id is appended as it is, so the path in the table has to end with a slash: "/startSpot/" and
// the spot id "12" give "/startSpot/12". Without a current spot the bare "/startSpot/" is
// reported.
std::string AnalyticsMediator::withSpotId(const char* path) const {
    const auto config = facade() ? facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY) : nullptr;
    const std::shared_ptr<SpotVO> spot = config ? config->getSpot() : nullptr;
    if (!spot) {
        log.warn("no current spot for the page {0}", path);
        return path;
    }
    return std::string(path) + spot->id;
}

void AnalyticsMediator::trackPage(const std::string& path) {
    auto* tracker = platform::Runtime::current().find<platform::PageViewTracker>();
    if (!tracker) {
        log.debug("no page-view tracker: page {0} not reported", path);
        // The page is dropped, not kept for a later tracker.
        return;
    }
    tracker->trackPageview(accountId_, path);
}

}  // namespace games
