/*
 * Checks what DISTRIBUTE_ASSETS_COMMAND makes of a launched game: the screens in their layer,
 * their mediators, the flags taken from the load address, and the first notifications. start()
 * does the work of the asset loading by hand: it launches the game, gives the configuration to its
 * model, empties the record and sends the command. After that screen() finds a view by its class,
 * while names() and sentAs() read the record. Tests that start the game several times have to
 * remove the app, the hub and the changed flags between the runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "games/Launcher.h"
#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/controller/assetloading/DistributeAssetsCommandBase.h"
#include "games/model/ConfigProxy.h"
#include "games/model/server/ServerProxy.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/view/applicationBar/ApplicationBarView.h"
#include "games/view/blackbook/showbombing/ShowBombingView.h"
#include "games/view/info/InfoView.h"
#include "games/view/insertName/InsertNameView.h"
#include "games/view/login/LoginView.h"
#include "games/view/paint/PaintView.h"
#include "games/view/saveDialog/SaveDialogView.h"
#include "games/view/spotMenu/SpotMenuView.h"
#include "games/view/startMenu/StartMenuView.h"
#include "games/view/video/VideoPlayerView.h"
#include "games/view/welcome/WelcomeView.h"
#include "platform/display/Stage.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/mvc/Facade.h"
#include "platform/system/SystemInfo.h"
#include "platform/text/TextField.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;

namespace {

// No asset source is provided here, so a spot's train package cannot be loaded; the painting tests
// rely on that.
struct DistributeAssetsCommandTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::vector<platform::Notification> sent;
    std::shared_ptr<games::MainWeb> app;

    void SetUp() override {
        AppConsts::restoreInitialFlags();
        t.runtime().provide(testsupport::sharedTestFonts());
        t.runtime().provide(std::make_shared<platform::SystemInfo>("Linux", "LNX 0,1,0,0"));
        // These packages are loaded up front because start() goes past the loading batch, while
        // the screens built by the command need their artwork.
        ASSERT_TRUE(testsupport::loadContentPackage("boot"));
        ASSERT_TRUE(testsupport::loadContentPackage("assets/menu"));
        ASSERT_TRUE(testsupport::loadContentPackage("assets/blackbook"));
        ASSERT_TRUE(testsupport::loadContentPackage("assets/overlays"));
        platform::Facade::setMonitor([this](const platform::Notification& n) { sent.push_back(n); });
    }
    void TearDown() override {
        // The monitor captures this fixture and is set on the Facade class, so it has to be unset
        // before the fixture is destroyed.
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }
    // Starts the game and hands it the shipped configuration, as the asset loading does.
    std::shared_ptr<platform::Facade> start(const std::string& loadAddress,
                                            std::map<std::string, std::string> params = {}) {
        // The edition is Web in each test of this fixture. Where a test sees the behaviour of the
        // apps, it comes from the load address alone.
        app = games::Launcher::launch(
            platform::Edition::Web,
            platform::StartInfo(loadAddress, std::move(params), platform::Edition::Web), *stage);
        auto hub = platform::Facade::find(AppConsts::APP_NAME);
        hub->retrieveProxy(AppConsts::CONFIG_PROXY)
            ->setData(platform::XmlDocument::parse(
                testsupport::readFile(testsupport::contentDir() / "config.xml")));
        // Emptied after the launch and the configuration, so the record begins with
        // DISTRIBUTE_ASSETS_COMMAND and the command's own notifications follow from index 1.
        sent.clear();
        hub->sendNotification(AppConsts::DISTRIBUTE_ASSETS_COMMAND);
        return hub;
    }
    // The first screen of that class in the screen layer, and its place there.
    template <class V>
    std::shared_ptr<V> screen() const {
        // The cast also accepts classes derived from V, and the first match in child order wins.
        // Null means that the layer has no such screen.
        for (const auto& child : app->getMainSprite()->children())
            if (auto found = std::dynamic_pointer_cast<V>(child)) return found;
        return nullptr;
    }
    int place(const std::shared_ptr<platform::DisplayObject>& child) const {
        return app->getMainSprite()->getChildIndex(child.get());
    }
    // The notifications sent, without the paint screen's placement requests, which every placement of
    // its canvas raises.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& n : sent)
            if (n.name() != AppConsts::ENABLE_ZOOM_AND_MOVE) out.push_back(n.name());
        return out;
    }
    template <class B>
    const B* sentAs(const std::string& name) const {
        // Looks at the first notification of that name and gives null if there was none. The
        // pointer leads into the record, so it must not be kept while further notifications are
        // sent or the record is cleared.
        for (const auto& n : sent)
            if (n.name() == name) return n.bodyAs<B>();
        return nullptr;
    }
};

}  // namespace

TEST_F(DistributeAssetsCommandTest, TheMessageBoxLiesOnTopOfTheScreensAndTheWelcomeCheckFollows) {
    auto hub = start("http://localhost/murovant/");
    const auto& layer = app->getMainSprite();
    std::vector<std::string> classes;
    for (int i = 0; i < layer->numChildren(); ++i)
        classes.push_back(layer->getChildAt(i)->className());
    // Child order is stacking order: InfoView stands behind all the playing and dialog screens in
    // this list and so lies above them, with InsertNameView alone on top of it.
    EXPECT_EQ(classes, (std::vector<std::string>{"MainBg_design", "PaintView", "SpotMenuView",
                                                 "BlackbookView", "ShowBombingView", "VideoPlayerView",
                                                 "StartMenuSmallView", "SaveDialogView", "ApplicationBarView",
                                                 "LoginView", "WelcomeView", "InfoView", "InsertNameView"}));
    EXPECT_EQ(layer->getChildAt(0), app->background());
    const auto paint = screen<games::PaintView>();
    ASSERT_TRUE(paint);
    auto player = screen<games::VideoPlayerView>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->y(), 17) << "loaded over the web";
    auto bar = screen<games::ApplicationBarView>();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->visible());
    EXPECT_FALSE(bar->noBackBtn());
    auto box = screen<games::InfoView>();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->visible());
    EXPECT_EQ(paint->canvas()->paintMode(), games::CanvasView::MODE_SMOOTH);
    // Only the top bar and the main menu, which the welcome check of a first start opened, show.
    for (int i = 1; i < layer->numChildren(); ++i)
        EXPECT_EQ(layer->getChildAt(i)->visible(),
                  layer->getChildAt(i) == bar || classes[i] == "StartMenuSmallView")
            << classes[i];
    // The whole list is compared, so a screen built without its mediator fails here just as an
    // additional mediator does.
    EXPECT_EQ(hub->mediatorNames(),
              (std::vector<std::string>{"APPLICATION_MEDIATOR", "ANALYTICS_MEDIATOR", "loaderMediator",
                                        "PAINT_OVERLAY_MEDIATOR", "PAINT_MEDIATOR", "PAINT_MENU_MEDIATOR",
                                        "SPOT_MENU_MEDIATOR", "BLACKBOOK_MEDIATOR", "SHOW_BOMBING_MEDIATOR",
                                        "VIDEO_MEDIATOR", "START_MENU_MEDIATOR", "SAVE_DIALOG_MEDIATOR",
                                        "applicationBarMediator", "LOGIN_MEDIATOR", "WELCOME_MEDIATOR",
                                        "INFO_MEDIATOR", "INSERT_NAME_MEDIATOR"}));
    // The welcome check of a first start goes on under the writer name.
    EXPECT_EQ(names(), (std::vector<std::string>{"DISTRIBUTE_ASSETS_COMMAND", "CHECK_WELCOME_COMMAND",
                                                 "ENTER_USERNAME", "CLOSE_WELCOME", "OPEN_MAIN_MENU"}));
    // The web edition keeps the server's picture paths.
    EXPECT_FALSE(AppConsts::isApp);
    EXPECT_EQ(AppConsts::IMAGE_BASE_PATH, "");
    // The spots know their trains.
    const auto config = hub->retrieveProxy<games::ConfigProxy>(AppConsts::CONFIG_PROXY);
    EXPECT_TRUE(config->getSpotBySpotId("wall_berlin")->trainVO);

    // The box answers at once; the splash goes.
    hub->sendNotification(AppConsts::SHOW_INFO_MESSEAGE, std::make_shared<games::InfoMessageVO>("hello"));
    EXPECT_TRUE(box->visible());
    // The splash is still in its own layer when the box first answers, and is gone 1500 ms later.
    EXPECT_EQ(app->getLoaderSprite()->numChildren(), 1);
    t.advance(1500);
    EXPECT_EQ(app->getLoaderSprite()->numChildren(), 0);
}

// An address that starts with app: switches the game to the behaviour of the apps: the player
// moves up to 0, and the pictures get a base address, which stays empty on the web. The spotId
// parameter takes the place of the welcome check and leads straight to EDIT_BOMBING.
TEST_F(DistributeAssetsCommandTest, TheAppsTakeTheBaseAddressAndASpotFromThePageOpensPainting) {
    auto hub = start("app:/murovant", {{"spotId", "wall_berlin"}});
    auto player = screen<games::VideoPlayerView>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->y(), 0) << "not loaded over the web";
    EXPECT_TRUE(AppConsts::isApp);
    EXPECT_EQ(AppConsts::IMAGE_BASE_PATH, "http://127.0.0.1:8765");
    // The apps paint raw strokes.
    EXPECT_EQ(screen<games::PaintView>()->canvas()->paintMode(), games::CanvasView::MODE_RAW);
    // Painting waits for the spot's train.
    ASSERT_EQ(names(), (std::vector<std::string>{"DISTRIBUTE_ASSETS_COMMAND", "EDIT_BOMBING", "preparePaint",
                                                 "SHOW_INFO_MESSEAGE"}));
    const auto* spot = sentAs<std::shared_ptr<games::SpotVO>>(AppConsts::EDIT_BOMBING);
    // The first check covers a missing notification or body, the second an empty shared pointer
    // inside it.
    ASSERT_TRUE(spot && *spot);
    EXPECT_EQ((*spot)->id, "wall_berlin");
}

TEST_F(DistributeAssetsCommandTest, TheReplayAndTheEditModeHoldTheBackButtonForTheWholeRun) {
    const struct {
        const char* mode;
        bool held;
    } cases[] = {{"MODE_VIDEO", true},
                 {"MODE_EDIT_BOMBING", true},
                 // The welcome check of the no-login mode opens the spot menu, which holds it too.
                 {"MODE_NO_LOGIN", true},
                 {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The last case passes an empty mode instead of leaving the parameter out, so it also
        // shows that an empty text means the regular mode.
        auto hub = start("http://localhost/murovant/", {{"mode", c.mode}});
        auto bar = screen<games::ApplicationBarView>();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->noBackBtn(), c.held);
        hub->sendNotification(AppConsts::OPEN_SPOT_MENU);
        // Opening the spot menu is what would normally show the button, so it appears in the
        // regular mode and stays hidden in the other three.
        EXPECT_EQ(bar->backBtn()->visible(), !c.held && std::string(c.mode) != "MODE_NO_LOGIN");
        // The next start() launches on the same stage under the same hub name, so the old app, the
        // old hub and the changed flags have to go first.
        stage->removeChild(app);
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }
}

TEST_F(DistributeAssetsCommandTest, TheBarsBackButtonGoesBackOnceInTheTopLeftCornerOfAnyStage) {
    // Wide enough to reach the limit of the bar's scale: 4000 / 800 would be 5, but at 4 the
    // design area takes 800 × 4 = 3200 pixels and leaves 400 on either side.
    stage->setSize(4000, 600);
    auto hub = start("http://localhost/murovant/");
    hub->sendNotification(AppConsts::OPEN_SPOT_MENU);
    // The bar's scale stops at 4, so the design area is centred 400 pixels from the left, and the
    // button, drawn 14 units from the left and 25 from the top (below the music bar's strip), lies 56
    // pixels from the stage's left edge and 100 from its top, 192 wide.
    platform::HeadlessHost host(t.runtime(), stage);
    sent.clear();
    // The first click lies left of 56 and above 100, so it misses the button. The second, at 150,
    // 150, falls between 56 and 56 + 192 = 248 and below 100, so it hits.
    host.click(30, 30);
    EXPECT_TRUE(names().empty());
    host.click(150, 150);
    EXPECT_EQ(names(), (std::vector<std::string>{"PLAY_GAME_SOUND", "backButtonClick", "OPEN_MAIN_MENU"}));
}

TEST_F(DistributeAssetsCommandTest, TheMainMenuIsDrawnForTheStageHeightAtStartAndKeepsItsDrawing) {
    const struct {
        double height;
        const char* variant;
    } cases[] = {{480, "StartMenuSmallView"},  {490, "StartMenuSmallView"}, {491, "StartMenuMediumView"},
                 {778, "StartMenuMediumView"}, {779, "StartMenuBigView"},   {1600, "StartMenuBigView"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // The height has to be set before start(), because the drawing is chosen while the command
        // builds the menu.
        stage->setSize(800, c.height);
        auto hub = start("http://localhost/murovant/");
        auto menu = screen<games::StartMenuView>();
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->className(), c.variant);
        EXPECT_EQ(hub->retrieveMediator(AppConsts::START_MENU_MEDIATOR)->getViewComponent(), menu);
        // A height of 1000 would call for the big menu. The small and medium ones have to stay all
        // the same, so the very same object is expected, not just the same class.
        stage->setSize(800, 1000);
        EXPECT_EQ(screen<games::StartMenuView>(), menu);
        stage->removeChild(app);
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }
}

TEST_F(DistributeAssetsCommandTest, TheSpotMenuIsGivenToItsMediatorAndTheWelcomeScreenTheWritersName) {
    auto hub = start("http://localhost/murovant/");
    auto spotMenu = screen<games::SpotMenuView>();
    ASSERT_TRUE(spotMenu);
    EXPECT_EQ(hub->retrieveMediator(AppConsts::SPOT_MENU_MEDIATOR)->getViewComponent(), spotMenu);
    auto welcome = screen<games::WelcomeView>();
    ASSERT_TRUE(welcome);
    const auto server = hub->retrieveProxy<games::ServerProxy>(AppConsts::SERVER_PROXY);
    // Compared with the name the server model holds at that moment, so the test does not depend on
    // a particular name.
    EXPECT_EQ(welcome->usernameTxt()->text(), server->username());
    EXPECT_TRUE(screen<games::LoginView>());
}

TEST_F(DistributeAssetsCommandTest, TheMainMenusSizeFollowsTheStageHeight) {
    using Size = games::DistributeAssetsCommandBase::StartMenuSize;
    // The pairs 490 and 491, and 778 and 779, hold the two limits from both sides: 490 is the last
    // small height and 778 the last medium one. A height of 0 counts as small, and there is no
    // upper end to the big size.
    const struct {
        int height;
        Size size;
    } cases[] = {{0, Size::Small},    {480, Size::Small}, {490, Size::Small}, {491, Size::Medium},
                 {778, Size::Medium}, {779, Size::Big},   {2000, Size::Big}};
    for (const auto& c : cases)
        EXPECT_EQ(games::DistributeAssetsCommandBase::startMenuSizeFor(c.height), c.size) << c.height;
}

// The guest's box appears only in the no-login mode and without a usable token; an empty token
// counts as none. Which text it shows depends on insertUsernameAllowed: "0" forbids the name
// entry, and leaving the parameter out allows it.
TEST_F(DistributeAssetsCommandTest, TheNoLoginModeWithoutTokenWelcomesTheGuestAfterTheWelcomeCheck) {
    const struct {
        const char* name;
        std::map<std::string, std::string> params;
        const char* text;  // none: no box
    } cases[] = {
        {"name entry allowed", {{"mode", "MODE_NO_LOGIN"}}, games::T::WELCOME_NEW_USER_2},
        {"name entry forbidden",
         {{"mode", "MODE_NO_LOGIN"}, {"insertUsernameAllowed", "0"}},
         games::T::WELCOME_NEW_USER},
        {"empty token", {{"mode", "MODE_NO_LOGIN"}, {"token", ""}}, games::T::WELCOME_NEW_USER_2},
        {"token from the page", {{"mode", "MODE_NO_LOGIN"}, {"token", "abc"}}, nullptr},
        {"regular mode", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start("http://localhost/murovant/", c.params);
        const auto sentNames = names();
        ASSERT_GE(sentNames.size(), 2u);
        // Index 0 is DISTRIBUTE_ASSETS_COMMAND, so the welcome check has to be the first thing the
        // routing sends.
        EXPECT_EQ(sentNames[1], "CHECK_WELCOME_COMMAND");
        if (!c.text) {
            EXPECT_EQ(std::count(sentNames.begin(), sentNames.end(), "SHOW_INFO_MESSEAGE"), 0);
        } else {
            // The box comes last, after what the welcome check opened.
            ASSERT_EQ(sentNames.back(), "SHOW_INFO_MESSEAGE");
            // names() leaves out the paint screen's placement requests, but sent still holds them.
            // The body is therefore tested before it is read as the box's request.
            const auto* box = sent.back().bodyAs<std::shared_ptr<games::InfoMessageVO>>();
            ASSERT_TRUE(box && *box);
            EXPECT_EQ((*box)->message, c.text);
            EXPECT_TRUE((*box)->multiline);
            EXPECT_TRUE((*box)->closeOnClick);
            EXPECT_TRUE((*box)->showOk);
            EXPECT_FALSE((*box)->showCancel);
            EXPECT_EQ((*box)->hideDelay, 0);
        }
        stage->removeChild(app);
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }
}

// The placement requests are counted in sent itself, because names() drops them. A second one
// would mean that another mediator higher up had passed on the same event.
TEST_F(DistributeAssetsCommandTest, EveryRequestIsSentOnceByTheNearestMediatorAndNoneFromTheEntryObject) {
    start("http://localhost/murovant/");
    // The paint screen's first placement: its own mediator sends it, once.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const auto& n) { return n.name() == AppConsts::ENABLE_ZOOM_AND_MOVE; }),
              1);

    // A request that comes up to the entry object has no screen mediator: nobody sends it.
    auto stray = std::make_shared<platform::Sprite>();
    app->getMainSprite()->addChild(stray);
    // The casts give both entries one pointer type, without which the list in braces could not be
    // deduced. The stray sprite stands for an event rising from inside the screen layer, the app
    // for one raised on the entry object itself.
    for (platform::DisplayObject* source : {static_cast<platform::DisplayObject*>(stray.get()),
                                            static_cast<platform::DisplayObject*>(app.get())}) {
        sent.clear();
        source->dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::OPEN_HALL_OF_FAME));
        EXPECT_TRUE(sent.empty());
    }
}

TEST_F(DistributeAssetsCommandTest, ASpotFromThePageThatCantLoadLeadsToTheSpotMenu) {
    // No content source here: the spot's train package fails.
    auto hub = start("http://localhost/murovant/", {{"spotId", "wall_berlin"}});
    // The launch has already asked for painting by now; the host supplies the passing time and the
    // clicks with which the failure is then answered.
    platform::HeadlessHost host(t.runtime(), stage);
    // The box, and the loader splash gone from over it.
    host.wait(3000);
    const auto box = screen<games::InfoView>();
    ASSERT_TRUE(box && box->visible() && box->request());
    EXPECT_EQ(box->request()->message, games::T::LOAD_TRAIN_ERROR);
    sent.clear();
    // The middle of the 800 × 480 stage, where the message box lies. Closing it opens the career,
    // since the writer came from the page and has no screen to return to.
    host.click(400, 240);
    EXPECT_EQ(names(), (std::vector<std::string>{"PLAY_GAME_SOUND", "openCareer", "OPEN_SPOT_MENU"}));
    // Time for the spot menu to fade in, so that its alpha has reached 1 when it is checked.
    host.wait(1100);
    const auto spotMenu = screen<games::SpotMenuView>();
    EXPECT_TRUE(spotMenu->visible());
    EXPECT_EQ(spotMenu->alpha(), 1);

    // Asked for from the spot menu, the failure leaves the writer there, on the same cards.
    const auto cards = spotMenu->slider()->getChildAt(0);
    // Asks for painting again, this time with the spot menu open, and runs into the same failed
    // package.
    hub->sendNotification(AppConsts::PREPARE_PAINT);
    host.wait(2000);
    ASSERT_EQ(box->request()->message, games::T::LOAD_TRAIN_ERROR);
    sent.clear();
    host.click(400, 240);
    // The sound alone: closing the box now sends no openCareer, because the spot menu is already
    // the screen behind it.
    EXPECT_EQ(names(), (std::vector<std::string>{"PLAY_GAME_SOUND"}));
    // The same child object as before shows that the cards were not built anew.
    EXPECT_EQ(spotMenu->slider()->getChildAt(0), cards);
}
