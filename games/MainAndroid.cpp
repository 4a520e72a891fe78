#include "games/MainAndroid.h"

#include "platform/core/Runtime.h"

namespace games {

MainAndroid::MainAndroid(platform::StartInfo startInfo) : MainWeb(std::move(startInfo)) {
    log = platform::Logger("games::MainAndroid");
}

void MainAndroid::close() { platform::Runtime::current().loop().requestStop(); }

}  // namespace games
