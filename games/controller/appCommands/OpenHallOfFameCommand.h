#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "openHallOfFame" (body: the page number as int, or none; type: a gallery type, or none when
// paging): a type starts that gallery afresh; a cached page is announced at once, any other loaded
// under the wait box.
class OpenHallOfFameCommand : public corelib::BaseCommand {
public:
    OpenHallOfFameCommand() { log = platform::Logger("games.controller.appCommands::OpenHallOfFameCommand"); }
    void execute(const platform::Notification& note) override;
};

}  // namespace games
