#pragma once

#include <memory>

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

class ConfigProxy;

// On "backButtonClick": the one back rule, by the current screen id. It never shows or hides a screen
// itself; it sets the screen id where a screen is left by a hide and sends what the screens react to.
class BackCommand : public corelib::BaseCommand {
public:
    BackCommand() { log = platform::Logger("games.controller.appCommands::BackCommand"); }
    void execute(const platform::Notification& note) override;

private:
    // Leaving the paint screen loses the drawing, so the writer confirms it first.
    void confirmLeavingPaint(const std::shared_ptr<ConfigProxy>& config);
};

}  // namespace games
