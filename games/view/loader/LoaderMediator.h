#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "games/view/loader/LoaderView.h"

namespace games {

// Registered as "loaderMediator": starts the loading when the splash's intro ends, shows the load
// progress (bodies: a double from 0 to 1; in the replay mode the assets fill the first half, the trains
// the second) and hides the splash once loading is done. It stays registered after the splash is gone.
class LoaderMediator : public corelib::BaseMediator {
public:
    explicit LoaderMediator(std::shared_ptr<LoaderView> view);

    void setViewComponent(std::shared_ptr<platform::DisplayObject> view) override;
    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

private:
    LoaderView* view() const;
    // The share of the bar that the asset batch fills.
    double assetShare() const;

    platform::Subscription animationListener_;
};

}  // namespace games
