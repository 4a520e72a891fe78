#pragma once

#include "coreLib/baseClasses/BaseCommand.h"

namespace games {

// On "loadTrains": loads the train packages of the listed spots (body: std::vector<std::string> of
// spot ids, which are train ids; none or an empty list for every configured train), then sends the
// follow-up notification named by the type ("TRAINS_LOADED" when it is empty).
class LoadTrainsCommand : public corelib::BaseCommand {
public:
    LoadTrainsCommand() { log = platform::Logger("games.controller.assetloading::LoadTrainsCommand"); }

    void execute(const platform::Notification& note) override;
};

}  // namespace games
