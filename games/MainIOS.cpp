/*
 * Behaves as MainApp does, but logs under its own name.
 */
#include "games/MainIOS.h"

namespace games {

MainIOS::MainIOS(platform::StartInfo startInfo) : MainApp(std::move(startInfo)) {
    log = platform::Logger("games::MainIOS");
}

}  // namespace games
