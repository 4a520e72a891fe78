#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/log/Logger.h"
#include "platform/mvc/Command.h"

namespace games {

class ApplicationMediator;
class ConfigProxy;

// The start routing, run once after the start batch has loaded: readies the models, creates every
// screen but the splash with its mediator, each later one above the earlier ones in the screen layer
// (the entry object's main layer), and opens the first screen. The three steps are overridable and
// run in this order.
class DistributeAssetsCommandBase : public platform::SimpleCommand {
public:
    void execute(const platform::Notification& note) override;

protected:
    // Links the spots to their trains; in the installed apps, picture paths of the server get the
    // environment's base address.
    virtual void initProxies();
    // The screens and their mediators, bottom first.
    virtual void initViews();
    // The first screen: painting on the spot the page names, else the welcome check.
    virtual void startApplication();

    std::shared_ptr<ConfigProxy> configProxy;
    std::shared_ptr<ApplicationMediator> appMediator;
    // The screen layer.
    std::shared_ptr<platform::Sprite> layer;

    platform::Logger log{"games.controller.assetloading::DistributeAssetsCommandBase"};
};

}  // namespace games
