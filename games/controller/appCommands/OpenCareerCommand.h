#pragma once

#include <memory>

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

class AppStatsProxy;

// On "openCareer" (body: a nlohmann::json object with the flag "hardcore", or none): chooses the
// career spot group and the hardcore flag, in the apps offers the website hint or the rating request
// by the launch counts, and opens the spot menu.
class OpenCareerCommand : public corelib::BaseCommand {
public:
    OpenCareerCommand() { log = platform::Logger("games.controller.appCommands::OpenCareerCommand"); }
    void execute(const platform::Notification& note) override;

private:
    // At most one box: the website hint on the 6th and 12th launch, else the rating request while its
    // countdown stands at 1.
    void offerBox(const std::shared_ptr<AppStatsProxy>& stats);
};

}  // namespace games
