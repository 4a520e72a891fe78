#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "share": opens the social network's share page.
class ShareCommand : public corelib::BaseCommand {
public:
    ShareCommand() { log = platform::Logger("games.controller.appCommands::ShareCommand"); }
    // The social network's address (a setting) and its share page's path; the shared link follows
    // as it is.
    static constexpr const char* SHARE_PAGE_SETTING = "urls.facebook";
    static constexpr const char* SHARER_PATH = "/sharer/sharer.php?u=";

    void execute(const platform::Notification& note) override;
};

}  // namespace games
