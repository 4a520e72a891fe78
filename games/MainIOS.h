#pragma once

#include "games/MainApp.h"

namespace games {

// The entry object of the iOS app.
class MainIOS : public MainApp {
public:
    explicit MainIOS(platform::StartInfo startInfo);
};

}  // namespace games
