#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "games/view/overlaymenu/OverlayMenuView.h"

namespace games {

class ConfigProxy;

// Registered as "PAINT_OVERLAY_MEDIATOR", the first screen mediator, so it hears a notification before
// the paint screen's. Prepares the toolbar at every start of painting (full-screen buttons, the demo
// mode, the local save, the hardcore countdown), restarts the countdown at a clear, stops it when the
// paint screen is left, and follows full screen, zoom and the outcome of a save.
//
// Body of "START_PAINT": none, or nlohmann::json whose "noRestartOfPolice" is true on the way back from
// the replay, which leaves the countdown (or the lights) running.
class OverlayMenuMediator : public corelib::BaseMediator {
public:
    explicit OverlayMenuMediator(std::shared_ptr<OverlayMenuView> view);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

private:
    std::shared_ptr<ConfigProxy> config() const;
    void startPaint(const platform::Notification& note, ConfigProxy& config);
    // Saving barred for the run: a guest of the no-login mode without auth token who may not enter a name.
    bool savingBarred(const ConfigProxy& config) const;
    // The local save shows unless the spot shows a bombing from the server.
    void updateSaveLocalBtn(const ConfigProxy& config);
    // The spot's hardcore flag from the mode, the countdown, and the online save off on hardcore spots.
    void setUpHardcore(const ConfigProxy& config, bool restart);

    std::shared_ptr<OverlayMenuView> view_;
};

}  // namespace games
