#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "games/view/base/CenteredView.h"
#include "platform/mvc/NotificationName.h"

namespace platform {
class TextField;
}

namespace games {

// The main menu, drawn in three sizes (StartMenuSmallView, ...MediumView, ...BigView), each this screen
// built from its own symbol. Scaled by the stage height, its buttons in the bottom-right anchor and
// the greeting with the logout buttons in the top-right one. Every button asks for the click sound,
// then for its action (career, hardcore, blackbook, hall of fame, share, logout) or opens its page.
// It starts hidden.
class StartMenuView : public CenteredView {
public:
    static constexpr int BACKGROUNDS = 4;

    // The greeting: the stored login's name when not empty, else the current writer name; marked as a
    // guest's unless the writer is registered (no stored login: the stored name empty).
    void setUsername(const std::string& username, const std::string& storedUsername, bool registered);
    const std::shared_ptr<platform::TextField>& usernameTxt() const { return usernameTxt_; }
    // Visible at once, so it takes taps during the delay; the screen and then the button backgrounds
    // one by one fade in after 2 s at the run's first showing, after 0.7 s later.
    void show() override;
    void hide() override;

    bool isFirstShow() const { return isFirstShow_; }

protected:
    explicit StartMenuView(const std::string& symbol);

private:
    void wireButton(const std::shared_ptr<platform::DisplayObjectContainer>& holder, const char* name,
                    std::function<void()> action);
    template <class Body, class Arg = platform::NoBody>
    void request(const platform::NotificationName<Body>& note, const std::string& type = "", Arg&& body = {});

    std::shared_ptr<platform::TextField> usernameTxt_;
    std::array<std::shared_ptr<platform::DisplayObject>, BACKGROUNDS> backgrounds_;
    std::array<double, BACKGROUNDS> backgroundX_{};
    bool isFirstShow_ = true;
};

}  // namespace games
