#pragma once

#include <functional>

#include "platform/assets/BatchLoader.h"
#include "platform/log/Logger.h"

namespace games {

// Loads the boot package into the run's class space: the symbols the start-up shows before any other
// content has loaded (the background, the loader splash) and the police sound. The program launches
// the edition once it is done. The package comes through the run's content source, so it may come
// over the network: loading always finishes on a later turn.
class BootLoader {
public:
    static constexpr const char* ADDRESS = "boot.mvp";

    // Call once. done runs once, on a later turn of the run loop, with whether the package loaded; a
    // missing or damaged package is logged as an error, and the program then starts without its art.
    void load(std::function<void(bool loaded)> done);

private:
    platform::BatchLoader batch_{"BootLoader"};
    platform::Logger log{"games::BootLoader"};
};

}  // namespace games
