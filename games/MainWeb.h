#pragma once

#include <memory>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/log/Logger.h"
#include "platform/system/StartInfo.h"

namespace games {

// The entry object of the web edition and the root of the game's display tree: it builds the
// display layers, creates the hub and starts it. Create in two steps: construct, then initialize(),
// which runs the initialisation at once when the object is on the stage and otherwise when it is
// added to it.
class MainWeb : public platform::Sprite {
public:
    explicit MainWeb(platform::StartInfo startInfo);

    virtual void initialize();

    // The layer every screen goes into, above the background clip.
    const std::shared_ptr<platform::Sprite>& getMainSprite() const { return mainLayer_; }
    // The layer of the loader splash, above the main layer.
    const std::shared_ptr<platform::Sprite>& getLoaderSprite() const { return loaderLayer_; }
    const std::shared_ptr<platform::MovieClip>& background() const { return background_; }
    const platform::StartInfo& startInfo() const { return startInfo_; }

    // Ends the program in the phone editions; the web edition stays.
    virtual void close() {}

protected:
    platform::Logger log{"games::MainWeb"};

private:
    void init();
    void handleResize();

    platform::StartInfo startInfo_;
    std::shared_ptr<platform::Sprite> containerLayer_;
    std::shared_ptr<platform::Sprite> mainLayer_;
    std::shared_ptr<platform::Sprite> loaderLayer_;
    std::shared_ptr<platform::MovieClip> background_;
    platform::Subscription addedListener_;
    platform::Subscription resizeListener_;
};

}  // namespace games
