#include "games/controller/assetloading/DistributeAssetsCommandBase.h"

#include <nlohmann/json.hpp>

#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/AssetsProxy.h"
#include "games/model/ConfigProxy.h"
#include "games/model/MovieVO.h"
#include "games/model/SoundProxy.h"
#include "games/model/TrainProxy.h"
#include "games/model/server/ServerProxy.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/view/ApplicationMediator.h"
#include "games/view/applicationBar/ApplicationBarMediator.h"
#include "games/view/applicationBar/ApplicationBarView.h"
#include "games/view/blackbook/BlackbookMediator.h"
#include "games/view/blackbook/BlackbookView.h"
#include "games/view/blackbook/showbombing/ShowBombingMediator.h"
#include "games/view/blackbook/showbombing/ShowBombingView.h"
#include "games/view/info/InfoMediator.h"
#include "games/view/info/InfoView.h"
#include "games/view/insertName/InsertNameMediator.h"
#include "games/view/insertName/InsertNameView.h"
#include "games/view/login/LoginMediator.h"
#include "games/view/login/LoginView.h"
#include "games/view/overlaymenu/OverlayMenuMediator.h"
#include "games/view/overlaymenu/OverlayMenuView.h"
#include "games/view/paint/PaintMediator.h"
#include "games/view/paint/PaintView.h"
#include "games/view/paintMenu/PaintMenu.h"
#include "games/view/paintMenu/PaintMenuMediator.h"
#include "games/view/saveDialog/SaveDialogMediator.h"
#include "games/view/saveDialog/SaveDialogView.h"
#include "games/view/sound/SoundMediator.h"
#include "games/view/sound/SoundView.h"
#include "games/view/spotMenu/SpotMenuMediator.h"
#include "games/view/spotMenu/SpotMenuView.h"
#include "games/view/startMenu/StartMenuBigView.h"
#include "games/view/startMenu/StartMenuMediator.h"
#include "games/view/startMenu/StartMenuMediumView.h"
#include "games/view/startMenu/StartMenuSmallView.h"
#include "games/view/video/VideoMediator.h"
#include "games/view/video/VideoPlayerView.h"
#include "games/view/welcome/WelcomeMediator.h"
#include "games/view/welcome/WelcomeView.h"
#include "platform/core/Create.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Facade.h"

namespace games {

namespace {

// A replay of several bombings shows at most this many scenes of each before the next one.
constexpr int SCENES_PER_BOMBING = 3;

}  // namespace

// Both limits are inclusive: 490 gives Small, 491 and 778 give Medium, 779 gives Big. The tests
// must stay in rising order, or a small stage would match the medium limit first.
DistributeAssetsCommandBase::StartMenuSize DistributeAssetsCommandBase::startMenuSizeFor(int stageHeight) {
    if (stageHeight <= 490) return StartMenuSize::Small;
    if (stageHeight <= 778) return StartMenuSize::Medium;
    return StartMenuSize::Big;
}

void DistributeAssetsCommandBase::execute(const platform::Notification& note) {
    log.trace("execute {0}", note.name());
    platform::Facade& hub = *facade();
    assetProxy = hub.retrieveProxy<AssetsProxy>(AppConsts::ASSET_PROXY);
    trainProxy = hub.retrieveProxy<TrainProxy>(AppConsts::TRAIN_PROXY);
    configProxy = hub.retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    serverProxy = hub.retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY);
    appMediator = hub.retrieveMediator<ApplicationMediator>(AppConsts::APPLICATION_MEDIATOR);
    // trainProxy is left out of this test because the three steps here do not use it; an override
    // that needs it has to check it for null.
    if (!assetProxy || !configProxy || !serverProxy || !appMediator || !appMediator->app()) {
        log.error("the start routing needs the models and the entry object: nothing is shown");
        return;
    }
    layer = appMediator->app()->getMainSprite();
    initProxies();
    initViews();
    startApplication();
}

void DistributeAssetsCommandBase::initProxies() {
    // The spots are linked before anything else, so the clones made later in
    // processSuppliedBombings() come from spots that already have their trains.
    configProxy->updateSpotsWithTrains();
    // With sound on, the playlist is built and the music starts.
    if (configProxy->useSound()) {
        if (auto sound = facade()->retrieveProxy<SoundProxy>(AppConsts::SOUND_PROXY))
            sound->setSounds(configProxy->config());
    }
    if (configProxy->isMovieApp()) {
        // Both are static values shared by the whole program, set here so that they hold before
        // initViews() creates the first screen.
        AppConsts::IMAGE_BASE_PATH = configProxy->baseUrl();
        AppConsts::isApp = true;
    }
}

void DistributeAssetsCommandBase::initViews() {
    platform::Facade& hub = *facade();
    // 1: the paint screen, which holds the toolbar and the brush panel.
    auto paint = std::make_shared<PaintView>();
    // 2: the paint toolbar inside the paint screen; its mediator is the first screen mediator.
    auto overlayMenu = std::make_shared<OverlayMenuView>();
    paint->addChild(overlayMenu);
    hub.registerMediator(platform::create<OverlayMenuMediator>(overlayMenu));
    // 3: the paint mediator; the apps paint raw.
    hub.registerMediator(platform::create<PaintMediator>(paint));
    if (configProxy->isMovieApp()) paint->setPaintMode(CanvasView::MODE_RAW);
    // The screen goes to its place, the lowest, only now: its first placement raises a request that
    // its mediator must be there to send.
    layer->addChild(paint);
    // 4: the brush panel inside the paint screen, above its toolbar.
    auto paintMenu = platform::create<PaintMenu>();
    paintMenu->setX(200);
    paintMenu->setY(layer->stage() ? layer->stage()->stageHeight() / 3.0 : 0);
    paint->addChild(paintMenu);
    hub.registerMediator(platform::create<PaintMenuMediator>(paintMenu));
    // 5: the spot menu; its mediator is registered before it gets the screen.
    auto spotMenu = std::make_shared<SpotMenuView>();
    layer->addChild(spotMenu);
    auto spotMenuMediator = platform::create<SpotMenuMediator>();
    hub.registerMediator(spotMenuMediator);
    spotMenuMediator->setViewComponent(spotMenu);
    // 6: the galleries.
    auto blackbook = platform::create<BlackbookView>();
    layer->addChild(blackbook);
    hub.registerMediator(platform::create<BlackbookMediator>(blackbook));
    // 7: the bombing detail.
    auto bombingDetail = platform::create<ShowBombingView>();
    layer->addChild(bombingDetail);
    hub.registerMediator(platform::create<ShowBombingMediator>(bombingDetail));
    // 8: the replay player, lower on a page served from a web server.
    auto player = platform::create<VideoPlayerView>();
    layer->addChild(player);
    hub.registerMediator(platform::create<VideoMediator>(player));
    if (configProxy->isMovieOnline()) player->setY(VideoPlayerView::WEB_OFFSET_Y);
    // 9: the main menu, its drawing chosen once by the stage height at start.
    std::shared_ptr<StartMenuView> startMenu;
    switch (startMenuSizeFor(layer->stage() ? layer->stage()->stageHeight() : AppConsts::HEIGHT)) {
        case StartMenuSize::Small:
            startMenu = std::make_shared<StartMenuSmallView>();
            break;
        case StartMenuSize::Medium:
            startMenu = std::make_shared<StartMenuMediumView>();
            break;
        case StartMenuSize::Big:
            startMenu = std::make_shared<StartMenuBigView>();
            break;
    }
    layer->addChild(startMenu);
    hub.registerMediator(platform::create<StartMenuMediator>(startMenu));
    // 10: the save dialog with the save run's mediator.
    auto saveDialog = std::make_shared<SaveDialogView>();
    layer->addChild(saveDialog);
    hub.registerMediator(platform::create<SaveDialogMediator>(saveDialog));

    // 11: the top bar.
    auto bar = std::make_shared<ApplicationBarView>();
    layer->addChild(bar);
    hub.registerMediator(platform::create<ApplicationBarMediator>(bar));

    // 12: the login and registration dialog.
    auto login = std::make_shared<LoginView>();
    layer->addChild(login);
    hub.registerMediator(platform::create<LoginMediator>(login));
    // 13: the welcome screen, with the writer name the server model holds.
    auto welcome = std::make_shared<WelcomeView>(serverProxy->username());
    layer->addChild(welcome);
    hub.registerMediator(platform::create<WelcomeMediator>(welcome));

    // 14: the supplied bombings' replay and their editing keep the way back closed for the whole run.
    if (configProxy->isModeVideo() || configProxy->isModeEditBombing()) bar->disableBackBtn();

    // 15: with sound on, the music bar.
    if (configProxy->useSound()) {
        auto soundBar = platform::create<SoundView>();
        layer->addChild(soundBar);
        hub.registerMediator(platform::create<SoundMediator>(soundBar));
    }

    // 16: the message box.
    auto info = platform::create<InfoView>();
    layer->addChild(info);
    hub.registerMediator(platform::create<InfoMediator>(info));

    // 17: the name entry.
    auto insertName = platform::create<InsertNameView>();
    layer->addChild(insertName);
    hub.registerMediator(platform::create<InsertNameMediator>(insertName));
}

// The list is dereferenced unchecked, so the caller must first make sure that there is one, as
// startApplication() does. Entries that can't be used are skipped, which makes the result shorter
// than the input: three bombings, one of them on an unknown spot, give two copies. The result may
// be empty.
std::vector<std::shared_ptr<SpotVO>> DistributeAssetsCommandBase::processSuppliedBombings() const {
    std::vector<std::shared_ptr<SpotVO>> processed;
    for (const nlohmann::json& bombing : *configProxy->bombings()) {
        auto record = std::make_shared<BombingVO>(bombing);
        const auto spot = configProxy->getSpotBySpotId(record->spotId);
        if (!spot) {
            log.warn("startApplication() spot not found!");
            continue;
        }
        // LoadAssetsCommand queued the picture under the same assetsId, also taken from a
        // BombingVO built from this JSON object. The two lookups must keep using the same key.
        const auto picture = assetProxy->getBitmap(record->assetsId);
        if (!picture) {
            log.warn("startApplication() bombing not loaded: {0}", record->id);
            continue;
        }
        // Picture and record go onto a copy, not onto the configured spot. Otherwise two bombings
        // on one spot would overwrite each other.
        auto copy = spot->clone();
        copy->bitmap = picture;
        copy->bitmapData = picture->bitmapData();
        // The record is moved away here, so the lookups and the warning that read it must stay
        // above.
        copy->bombingVO = std::move(record);
        processed.push_back(std::move(copy));
    }
    return processed;
}

// A branch that applies sends its notification and returns, so the order of the tests is the
// priority of the modes. A mode without usable data falls through: in video mode with no bombing
// left, the welcome check runs.
void DistributeAssetsCommandBase::startApplication() {
    std::vector<std::shared_ptr<SpotVO>> bombings;
    if (configProxy->bombings() && !configProxy->bombings()->empty()) {
        bombings = processSuppliedBombings();
        // The size is that of the processed copies, not of the supplied list: one copy gives 0,
        // two give SCENES_PER_BOMBING, which is 3. The movie is stored even when no copy is left,
        // and the video branch below tests the list before it sends the movie.
        configProxy->setMovieVO(std::make_shared<MovieVO>(bombings, MovieVO::MODE_NORMAL,
                                                          bombings.size() > 1 ? SCENES_PER_BOMBING : 0));
    }
    // Editing takes the first usable bombing, which is not the first supplied one if that was
    // skipped.
    if (!bombings.empty() && configProxy->isModeEditBombing()) {
        sendNotification(AppConsts::EDIT_BOMBING, bombings.front());
        return;
    }
    if (configProxy->isModeSpotOnly()) {
        if (auto spot = configProxy->getSpotBySpotId(configProxy->getSpotIdFromOutSide().value_or(""))) {
            sendNotification(AppConsts::EDIT_BOMBING, spot);
            return;
        }
        // The start parameter is not logged: start parameters may hold secrets.
        log.warn("startApplication() the spot the page names is not configured: the ordinary start follows");
    }
    if (!bombings.empty() && configProxy->isModeVideo()) {
        sendNotification(AppConsts::SHOW_MOVIE, configProxy->movieVO());
        return;
    }
    // The check goes out before the message. In the no-login mode WelcomeCommand answers it by
    // requesting the career screen, and the welcome text is requested after that.
    sendNotification(AppConsts::CHECK_WELCOME_COMMAND);
    showWelcomeMessage();
}

// The message is meant for the no-login mode while the server model holds no token. Its text
// depends on whether a username may be entered.
void DistributeAssetsCommandBase::showWelcomeMessage() {
    if (!configProxy->isModeNoLogin()) return;
    if (serverProxy->token()) return;
    const char* text = configProxy->insertUsernameAllowed() ? T::WELCOME_NEW_USER_2 : T::WELCOME_NEW_USER;
    sendNotification(AppConsts::SHOW_INFO_MESSEAGE,
                     std::make_shared<InfoMessageVO>(text, true, true, true, false, 0));
}

}  // namespace games
