/*
 * Turns hardware keys and loss of focus into events on the entry object, then hands over to the
 * web edition's initialisation. The listeners sit on the stage and their subscriptions in members,
 * while what they report goes out through dispatchEvent(). Closing is a stop request to the
 * current Runtime's loop.
 */
#include "games/MainApp.h"

#include "games/view/applicationBar/ApplicationBarEvent.h"
#include "platform/core/Runtime.h"
#include "platform/display/Keyboard.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"

namespace games {

MainApp::MainApp(platform::StartInfo startInfo) : MainWeb(std::move(startInfo)) {}

// The listeners go on before the base call, because that call runs the whole start-up when the
// object is on the stage. Off the stage the base still waits for the added event, but the
// listeners are not tried again.
void MainApp::initialize() {
    if (platform::Stage* s = stage())
        listenToDevice(*s);
    else
        log.error("not on the stage: the device's keys and focus go unheard");
    MainWeb::initialize();
}

void MainApp::listenToDevice(platform::Stage& stage) {
    keyListener_ = stage.listen<platform::KeyboardEvent>(
        platform::KeyboardEvent::KEY_DOWN, [this](platform::KeyboardEvent& key) {
            // Cancelled, so the device does not act on them itself (Back would leave the app).
            switch (key.keyCode()) {
                case platform::Keyboard::BACK:
                    key.preventDefault();
                    dispatchEvent(ApplicationBarEvent(ApplicationBarEvent::ON_BACK_CLICK));
                    break;
                case platform::Keyboard::MENU:
                    key.preventDefault();
                    dispatchEvent(ApplicationBarEvent(ApplicationBarEvent::ON_MENU_CLICK));
                    break;
                // No event goes out for Search; the press is only kept from the device.
                case platform::Keyboard::SEARCH:
                    key.preventDefault();
                    break;
                default:
                    break;
            }
        });
    // Regaining focus needs nothing.
    deactivateListener_ = stage.listen(platform::Event::DEACTIVATE, [this](platform::Event&) {
        dispatchEvent(ApplicationBarEvent(ApplicationBarEvent::ON_DEACTIVATE));
    });
}

void MainApp::close() {
    log.info("closing the app");
    platform::Runtime::current().loop().requestStop();
}

}  // namespace games
