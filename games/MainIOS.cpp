#include "games/MainIOS.h"

#include "platform/core/Runtime.h"

namespace games {

MainIOS::MainIOS(platform::StartInfo startInfo) : MainWeb(std::move(startInfo)) {
    log = platform::Logger("games::MainIOS");
}

void MainIOS::close() { platform::Runtime::current().loop().requestStop(); }

}  // namespace games
