#pragma once

#include "games/MainApp.h"

namespace games {

// The entry object of the Android app.
class MainAndroid : public MainApp {
public:
    explicit MainAndroid(platform::StartInfo startInfo);
};

}  // namespace games
