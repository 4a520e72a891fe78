#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"

namespace games {

// Reports the writer's way through the screens as page views of the edition's analytics account, one
// fixed page path per screen or action, through the runtime's page-view tracker; its view is the entry
// object. At registration it reports the start: "/startNewApp" on the first run on the device (the
// flag "firstStart" of the local store), "/start" on every later one.
class AnalyticsMediator : public corelib::BaseMediator {
public:
    // The settings of the account ids of the three editions.
    static constexpr const char* ACCOUNT_SETTING_WEB = "analytics.account.web";
    static constexpr const char* ACCOUNT_SETTING_ANDROID = "analytics.account.android";
    static constexpr const char* ACCOUNT_SETTING_IOS = "analytics.account.ios";

    explicit AnalyticsMediator(std::shared_ptr<platform::DisplayObject> app);

    void onRegister() override;
    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

protected:
    // It only listens: the requests that reach the entry object are the application mediator's to
    // report, and this mediator sends none.
    void viewRequest(corelib::ViewToMediatorNotificationEvent&) override {}

private:
    // Sets the flag on the first run; true then.
    bool firstStart();
    // The page path followed by the id of the configuration's current spot.
    std::string withSpotId(const char* path) const;
    void trackPage(const std::string& path);

    std::string accountId_;
};

}  // namespace games
