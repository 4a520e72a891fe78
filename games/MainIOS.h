#pragma once

#include "games/MainWeb.h"

namespace games {

// The entry object of the iOS app.
class MainIOS : public MainWeb {
public:
    explicit MainIOS(platform::StartInfo startInfo);
    void close() override;
};

}  // namespace games
