/*
 * Keeps the launch count, the rating countdown and a few flags in a key-value store on the local
 * machine. The constructor opens the store, settles the install type and counts this start; later
 * calls read or change single values. Without a store the setters do nothing, the numbers read as
 * 0, the flag reads as false and the install type stays empty.
 */
#include "games/model/AppStatsProxy.h"

#include <limits>

#include "platform/core/Numbers.h"
#include "platform/core/Runtime.h"
#include "platform/storage/LocalStorage.h"

namespace games {

namespace {
constexpr const char* kAppType = "appType";
constexpr const char* kLaunches = "numberOfLaunches";
constexpr const char* kLaunchesForRating = "numberOfLaunchesForRating";
constexpr const char* kSpotStarts = "numerOfSpotStarts";
constexpr const char* kVoteDialogWasShown = "voteDialogWasShown";
constexpr const char* kWarningShown = "warningShowd";
}  // namespace

AppStatsProxy::AppStatsProxy() : BaseProxy(AppConsts::APP_STATS_PROXY) {
    log = platform::Logger("games.model::AppStatsProxy");
    platform::LocalStorage* storage = platform::Runtime::current().find<platform::LocalStorage>();
    if (storage) store_ = storage->open(AppConsts::SO_NAME, "/");
    if (!store_) {
        log.warn("no local store: launches are not counted");
        return;
    }
    if (store_->has(kAppType)) {
        appType_ = store_->get(kAppType).utf8();
    } else {
        // Without a stored type, the warning flag decides: its presence shows that the program ran
        // here before. The result is stored, so later starts take the branch above.
        appType_ = store_->has(kWarningShown) ? TYPE_UPDATE : TYPE_NEW;
        store_->set(kAppType, appType_);
    }
    // The first start stores 1 and the full countdown. Later starts move both by one: a count of 1
    // and a countdown of 5 become 2 and 4. The countdown has no floor and goes below 0.
    if (!store_->has(kLaunches)) {
        store_->set(kLaunches, 1);
        store_->set(kLaunchesForRating, AppConsts::NUMBER_OF_LAUNCHES_FOR_RATE_BOX);
    } else {
        // A missing or damaged count stays not a number, which reads as 0.
        store_->set(kLaunches, number(kLaunches) + 1);
        store_->set(kLaunchesForRating, number(kLaunchesForRating) - 1);
    }
    if (!store_->has(kSpotStarts)) {
        store_->set(kSpotStarts, 0);
        flush();
    }
    flush();
}

AppStatsProxy::~AppStatsProxy() {
    // The mark is set only where a store exists, so flush has one to work on here.
    if (unflushed_) flush();
}

double AppStatsProxy::number(const char* key) const {
    return store_ ? store_->get(key).number(std::numeric_limits<double>::quiet_NaN())
                  : std::numeric_limits<double>::quiet_NaN();
}

int AppStatsProxy::getNumberOfLaunches() const {
    return platform::toInt32(number(kLaunches));
}

int AppStatsProxy::getNumberOfLaunchesForRating() const {
    return platform::toInt32(number(kLaunchesForRating));
}

void AppStatsProxy::decNumberOfLaunchesForRating() {
    if (!store_) return;
    store_->set(kLaunchesForRating, number(kLaunchesForRating) - 1);
    flush();
}

void AppStatsProxy::setNumberOfLaunchesForRating(int num) {
    if (!store_) return;
    store_->set(kLaunchesForRating, num);
    unflushed_ = true;
}

bool AppStatsProxy::voteDialogWasShown() const {
    return store_ && store_->get(kVoteDialogWasShown).flag(false);
}

void AppStatsProxy::setVoteDialogWasShown() {
    if (!store_) return;
    store_->set(kVoteDialogWasShown, true);
    flush();
}

// Needs an open store; the callers check that first. A failure leaves the mark as it was, so a
// pending countdown is tried again by the next flush or the destructor.
void AppStatsProxy::flush() {
    if (store_->flush())
        unflushed_ = false;
    else
        log.error("can't flush shared object");
}

}  // namespace games
