#pragma once

#include <memory>
#include <vector>

#include "coreLib/baseClasses/BaseCommand.h"
#include "platform/display/Sprite.h"

namespace games {

class ApplicationMediator;
class AssetsProxy;
class ConfigProxy;
class ServerProxy;
class SpotVO;
class TrainProxy;

// The start routing, run once after the start batch has loaded (and, in the replay mode, the
// supplied bombings' trains): readies the models, creates every screen but the splash with its
// mediator, each later one above the earlier ones in the screen layer (the entry object's main
// layer), and opens the first screen. The three steps are overridable and run in this order.
class DistributeAssetsCommandBase : public corelib::BaseCommand {
public:
    // The main menu's three sizes, by the stage height at the start.
    enum class StartMenuSize { Small, Medium, Big };
    static StartMenuSize startMenuSizeFor(int stageHeight);

    DistributeAssetsCommandBase() {
        log = platform::Logger("games.controller.assetloading::DistributeAssetsCommandBase");
    }

    void execute(const platform::Notification& note) override;

protected:
    // Links the spots to their trains, starts the music when sound is on, and in the installed apps
    // gives the server's picture paths the environment's base address.
    virtual void initProxies();
    // The screens and their mediators, bottom first.
    virtual void initViews();
    // The first screen: editing a supplied bombing, painting on the spot the page names, the replay of
    // the supplied bombings, or else the welcome check.
    virtual void startApplication();

    std::shared_ptr<AssetsProxy> assetProxy;
    std::shared_ptr<TrainProxy> trainProxy;
    std::shared_ptr<ConfigProxy> configProxy;
    std::shared_ptr<ServerProxy> serverProxy;
    std::shared_ptr<ApplicationMediator> appMediator;
    // The screen layer.
    std::shared_ptr<platform::Sprite> layer;

private:
    // A copy of its spot for each supplied bombing whose spot is configured and whose picture loaded,
    // carrying the picture and the bombing's record, in the page's order.
    std::vector<std::shared_ptr<SpotVO>> processSuppliedBombings() const;
    void showWelcomeMessage();
};

}  // namespace games
