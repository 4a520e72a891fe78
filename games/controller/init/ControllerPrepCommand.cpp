/*
 * Binds notification names to command classes, so that a sender needs to know a name and not the
 * class that does the work. Running it starts none of these commands; it only fills the facade's
 * table. The bindings have to stand before the first of these notifications is sent, because a
 * name without a binding reaches no command. The asset bindings at the top form a chain in which
 * one command sends the notification that runs the next; the others answer single requests.
 */
#include "games/controller/init/ControllerPrepCommand.h"

#include "games/consts/AppConsts.h"
#include "games/controller/appCommands/BackCommand.h"
#include "games/controller/appCommands/ClearCanvasCommand.h"
#include "games/controller/appCommands/DeleteBombingCommand.h"
#include "games/controller/appCommands/EditBombingCommand.h"
#include "games/controller/appCommands/EnterUsernameCommand.h"
#include "games/controller/appCommands/LoginCommand.h"
#include "games/controller/appCommands/LogoutCommand.h"
#include "games/controller/appCommands/OpenBlackbookCommand.h"
#include "games/controller/appCommands/OpenCareerCommand.h"
#include "games/controller/appCommands/OpenHallOfFameCommand.h"
#include "games/controller/appCommands/PlayMovieFromHallOfFameCommand.h"
#include "games/controller/appCommands/PlaySoundCommand.h"
#include "games/controller/appCommands/PreparePaintCommand.h"
#include "games/controller/appCommands/RateBombingCommand.h"
#include "games/controller/appCommands/RegisterCommand.h"
#include "games/controller/appCommands/SaveCurrentImagePrepareCommand.h"
#include "games/controller/appCommands/ShareCommand.h"
#include "games/controller/appCommands/ShowBombingCommand.h"
#include "games/controller/appCommands/WelcomeCommand.h"
#include "games/controller/assetLoading/DistributeAssetsCommand.h"
#include "games/controller/assetloading/LoadAssetsCommand.h"
#include "games/controller/assetloading/LoadAssetsSuccessCommand.h"
#include "games/controller/assetloading/LoadTrainsCommand.h"
#include "platform/mvc/Facade.h"

namespace games {

void ControllerPrepCommand::execute(const platform::Notification& note) {
    log.trace("register commands");
    facade()->registerCommand<LoadAssetsCommand>(AppConsts::LOAD_ASSETS);
    // AssetsProxy sends this once per batch, either on completion or from its watchdog, so the
    // command may run while some files are absent.
    facade()->registerCommand<LoadAssetsSuccessCommand>(AppConsts::ASSETS_LOADED);
    // In the replay mode LoadAssetsSuccessCommand sends this with DISTRIBUTE_ASSETS_COMMAND as the
    // type, which makes the start routing the follow-up of the train load.
    facade()->registerCommand<LoadTrainsCommand>(AppConsts::LOAD_TRAINS);
    // Reached in two ways: straight from LoadAssetsSuccessCommand outside the replay mode, or as
    // the follow-up of LOAD_TRAINS within it. Without this binding both ways end before the
    // routing.
    facade()->registerCommand<DistributeAssetsCommand>(AppConsts::DISTRIBUTE_ASSETS_COMMAND);
    facade()->registerCommand<ClearCanvasCommand>(AppConsts::CLEAR_CANVAS);
    facade()->registerCommand<PreparePaintCommand>(AppConsts::PREPARE_PAINT);
    facade()->registerCommand<OpenCareerCommand>(AppConsts::OPEN_CAREER);
    facade()->registerCommand<BackCommand>(AppConsts::BACK_BUTTON_CLICK);
    facade()->registerCommand<LoginCommand>(AppConsts::LOGIN);
    facade()->registerCommand<LogoutCommand>(AppConsts::LOGOUT);
    facade()->registerCommand<SaveCurrentImagePrepareCommand>(AppConsts::SAVE_CURRENT_IMAGE_PREPARE);
    facade()->registerCommand<EnterUsernameCommand>(AppConsts::ENTER_USERNAME);
    facade()->registerCommand<RegisterCommand>(AppConsts::REGISTER);
    facade()->registerCommand<WelcomeCommand>(AppConsts::CHECK_WELCOME_COMMAND);
    facade()->registerCommand<OpenBlackbookCommand>(AppConsts::OPEN_BLACKBOOK);
    facade()->registerCommand<OpenHallOfFameCommand>(AppConsts::OPEN_HALL_OF_FAME);
    facade()->registerCommand<ShowBombingCommand>(AppConsts::SHOW_BOMBING);
    facade()->registerCommand<ShareCommand>(AppConsts::SHARE);
    facade()->registerCommand<EditBombingCommand>(AppConsts::EDIT_BOMBING);
    facade()->registerCommand<DeleteBombingCommand>(AppConsts::DELETE_BOMBING);
    // BombingAssetsProxy also sends this name, without a body, once a page's pictures are loaded
    // and its playlist is built.
    facade()->registerCommand<PlayMovieFromHallOfFameCommand>(AppConsts::PLAY_MOVIE_FROM_HALL_OF_FAME);
    facade()->registerCommand<RateBombingCommand>(AppConsts::RATE_BOMBING);
    facade()->registerCommand<PlaySoundCommand>(AppConsts::PLAY_GAME_SOUND);
}

}  // namespace games
