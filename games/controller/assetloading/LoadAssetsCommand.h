#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "coreLib/baseClasses/BaseCommand.h"
#include "platform/log/Logger.h"

namespace games {

// On "LOAD_ASSETS" (the splash's intro has ended): loads in one weighted batch the configuration file,
// the four asset packages and the pictures of the bombings the page supplied (start parameter
// "bombings"), which it keeps in the configuration model.
class LoadAssetsCommand : public corelib::BaseCommand {
public:
    LoadAssetsCommand() { log = platform::Logger("games.controller.assetloading::LoadAssetsCommand"); }

    void execute(const platform::Notification& note) override;

    // The bombing objects of a "bombings" text: none for no text, an empty one, an empty array or a
    // text that is no JSON array (logged); entries that are not objects are left out (logged).
    static std::optional<std::vector<nlohmann::json>> decodeBombings(const std::optional<std::string>& text,
                                                                     const platform::Logger& log);
};

}  // namespace games
