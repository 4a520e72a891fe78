#pragma once

#include <memory>
#include <string>

#include "coreLib/baseClasses/BaseProxy.h"
#include "games/consts/AppConsts.h"

namespace platform {
class KeyValueStore;
}

namespace games {

// Registered as "APP_STATS_PROXY": counts the program's starts in the local store "Murovant", so that
// the career can show the website hint and the rating request on the right starts. Its construction
// does the counting, once per start.
class AppStatsProxy : public corelib::BaseProxy {
public:
    static constexpr const char* TYPE_NEW = "NEW";
    static constexpr const char* TYPE_UPDATE = "TYPE_UPDATE";

    AppStatsProxy();
    // Writes a countdown that setNumberOfLaunchesForRating left unwritten, so a normal end keeps it.
    ~AppStatsProxy() override;

    // "NEW" on a first install, "TYPE_UPDATE" over an earlier version; fixed at the first start.
    const std::string& appType() const { return appType_; }
    int getNumberOfLaunches() const;
    // The launches left until the rating request; a countdown that is not a number reads as 0.
    int getNumberOfLaunchesForRating() const;
    void decNumberOfLaunchesForRating();
    // Without a flush of its own: the value is written with the store's next flush, at the latest
    // when the program ends.
    void setNumberOfLaunchesForRating(int num);
    bool voteDialogWasShown() const;
    void setVoteDialogWasShown();

private:
    double number(const char* key) const;
    void flush();

    std::shared_ptr<platform::KeyValueStore> store_;
    std::string appType_;
    bool unflushed_ = false;
};

}  // namespace games
