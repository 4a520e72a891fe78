#pragma once

#include "games/MainWeb.h"

namespace games {

// The entry object of the Android app.
class MainAndroid : public MainWeb {
public:
    explicit MainAndroid(platform::StartInfo startInfo);
    void close() override;
};

}  // namespace games
