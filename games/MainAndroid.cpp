/*
 * Only the logger name separates this entry object from MainApp.
 */
#include "games/MainAndroid.h"

namespace games {

MainAndroid::MainAndroid(platform::StartInfo startInfo) : MainApp(std::move(startInfo)) {
    log = platform::Logger("games::MainAndroid");
}

}  // namespace games
