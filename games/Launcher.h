#pragma once

#include <memory>

#include "platform/display/Stage.h"
#include "platform/system/Edition.h"
#include "platform/system/StartInfo.h"

namespace games {

class MainWeb;

// Starts an edition on a stage the way its platform starts it: a phone entry object is on the stage
// from its creation, so it initialises at once; the web one is made first and initialises when the
// page adds it to the stage.
class Launcher {
public:
    static std::shared_ptr<MainWeb> launch(platform::Edition edition, platform::StartInfo startInfo,
                                           platform::Stage& stage);
};

}  // namespace games
