#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "games/view/sound/SoundView.h"
#include "platform/core/EventDispatcher.h"

namespace games {

class SoundProxy;

// Registered as "soundMediator": shows the music model's track and mute state on the music bar,
// the writer of each replayed bombing, and turns the bar's clicks into mute toggles and next tracks.
class SoundMediator : public corelib::BaseMediator {
public:
    explicit SoundMediator(std::shared_ptr<SoundView> view);

    void onRegister() override;
    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

private:
    void toggleMute();
    void next();

    std::shared_ptr<SoundView> view_;
    std::shared_ptr<SoundProxy> proxy_;
    // The bar stays in the display tree after its mediator, so its clicks must not reach a gone one.
    std::vector<platform::Subscription> listeners_;
};

}  // namespace games
