#pragma once

#include "games/MainWeb.h"

namespace platform {
class Stage;
}

namespace games {

// What the entry objects of the two phone apps share: the hardware Back, Menu and Search keys and the
// loss of focus become ApplicationBarEvents on the entry object, and close() ends the app.
class MainApp : public MainWeb {
public:
    explicit MainApp(platform::StartInfo startInfo);

    // Listens to the device on the stage, then initialises as the web edition does. A phone app's
    // entry object is on the stage from its creation.
    void initialize() override;
    void close() override;

private:
    void listenToDevice(platform::Stage& stage);

    platform::Subscription keyListener_;
    platform::Subscription deactivateListener_;
};

}  // namespace games
