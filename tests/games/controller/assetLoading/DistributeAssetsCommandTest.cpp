#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/Launcher.h"
#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/view/applicationBar/ApplicationBarView.h"
#include "games/view/info/InfoView.h"
#include "games/view/insertName/InsertNameView.h"
#include "games/view/paint/PaintView.h"
#include "games/view/saveDialog/SaveDialogView.h"
#include "platform/display/Stage.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/mvc/Facade.h"
#include "platform/system/SystemInfo.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;

namespace {

struct DistributeAssetsCommandTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::vector<platform::Notification> sent;
    std::shared_ptr<games::MainWeb> app;

    void SetUp() override {
        AppConsts::restoreInitialFlags();
        t.runtime().provide(testsupport::sharedTestFonts());
        t.runtime().provide(std::make_shared<platform::SystemInfo>("Linux", "LNX 0,1,0,0"));
        ASSERT_TRUE(testsupport::loadContentPackage("boot"));
        ASSERT_TRUE(testsupport::loadContentPackage("assets/menu"));
        ASSERT_TRUE(testsupport::loadContentPackage("assets/overlays"));
        platform::Facade::setMonitor([this](const platform::Notification& n) { sent.push_back(n); });
    }
    void TearDown() override {
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }
    // Starts the game and hands it the shipped configuration, as the asset loading does.
    std::shared_ptr<platform::Facade> start(const std::string& loadAddress,
                                            std::map<std::string, std::string> params = {}) {
        app = games::Launcher::launch(
            platform::Edition::Web,
            platform::StartInfo(loadAddress, std::move(params), platform::Edition::Web), *stage);
        auto hub = platform::Facade::find(AppConsts::APP_NAME);
        hub->retrieveProxy(AppConsts::CONFIG_PROXY)
            ->setData(platform::XmlDocument::parse(
                testsupport::readFile(testsupport::contentDir() / "config.xml")));
        sent.clear();
        hub->sendNotification(AppConsts::DISTRIBUTE_ASSETS_COMMAND);
        return hub;
    }
    // The first screen of that class in the screen layer, and its place there.
    template <class V>
    std::shared_ptr<V> screen() const {
        for (const auto& child : app->getMainSprite()->children())
            if (auto found = std::dynamic_pointer_cast<V>(child)) return found;
        return nullptr;
    }
    int place(const std::shared_ptr<platform::DisplayObject>& child) const {
        return app->getMainSprite()->getChildIndex(child.get());
    }
    // The notifications sent, without the paint screen's placement requests, which every placement of
    // its canvas raises (the first one before its mediator exists).
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& n : sent)
            if (n.name() != AppConsts::ENABLE_ZOOM_AND_MOVE) out.push_back(n.name());
        return out;
    }
    template <class B>
    const B* sentAs(const std::string& name) const {
        for (const auto& n : sent)
            if (n.name() == name) return n.bodyAs<B>();
        return nullptr;
    }
};

}  // namespace

TEST_F(DistributeAssetsCommandTest, TheMessageBoxLiesOnTopOfTheScreensAndTheWelcomeCheckFollows) {
    auto hub = start("http://localhost/murovant/");
    const auto& layer = app->getMainSprite();
    EXPECT_EQ(layer->getChildAt(0), app->background());
    const auto paint = screen<games::PaintView>();
    const auto saveDialog = screen<games::SaveDialogView>();
    auto bar = screen<games::ApplicationBarView>();
    ASSERT_TRUE(paint && saveDialog && bar);
    EXPECT_EQ(place(paint), 1);
    EXPECT_LT(place(paint), place(saveDialog));
    EXPECT_LT(place(saveDialog), place(bar));
    EXPECT_EQ(bar->className(), "ApplicationBarView");
    EXPECT_TRUE(bar->visible());
    EXPECT_FALSE(bar->noBackBtn());
    auto box = screen<games::InfoView>();
    ASSERT_TRUE(box);
    EXPECT_LT(place(bar), place(box));
    EXPECT_EQ(box->className(), "InfoView");
    EXPECT_FALSE(box->visible());
    const auto insertName = screen<games::InsertNameView>();
    ASSERT_TRUE(insertName);
    EXPECT_EQ(place(insertName), layer->numChildren() - 1);
    EXPECT_EQ(paint->canvas()->paintMode(), games::CanvasView::MODE_SMOOTH);
    EXPECT_EQ(hub->mediatorNames(),
              (std::vector<std::string>{"APPLICATION_MEDIATOR", "ANALYTICS_MEDIATOR", "loaderMediator",
                                        "PAINT_MEDIATOR", "SAVE_DIALOG_MEDIATOR", "applicationBarMediator",
                                        "INFO_MEDIATOR", "INSERT_NAME_MEDIATOR"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"DISTRIBUTE_ASSETS_COMMAND", "CHECK_WELCOME_COMMAND"}));
    // The web edition keeps the server's picture paths.
    EXPECT_FALSE(AppConsts::isApp);
    EXPECT_EQ(AppConsts::IMAGE_BASE_PATH, "");
    // The spots know their trains.
    const auto config = hub->retrieveProxy<games::ConfigProxy>(AppConsts::CONFIG_PROXY);
    EXPECT_TRUE(config->getSpotBySpotId("wall_berlin")->trainVO);

    // The box answers at once; the splash goes.
    hub->sendNotification(AppConsts::SHOW_INFO_MESSEAGE, std::make_shared<games::InfoMessageVO>("hello"));
    EXPECT_TRUE(box->visible());
    EXPECT_EQ(app->getLoaderSprite()->numChildren(), 1);
    t.advance(1500);
    EXPECT_EQ(app->getLoaderSprite()->numChildren(), 0);
}

TEST_F(DistributeAssetsCommandTest, TheAppsTakeTheBaseAddressAndASpotFromThePageOpensPainting) {
    auto hub = start("app:/murovant", {{"spotId", "wall_berlin"}});
    EXPECT_TRUE(AppConsts::isApp);
    EXPECT_EQ(AppConsts::IMAGE_BASE_PATH, "http://127.0.0.1:8765");
    // The apps paint raw strokes.
    EXPECT_EQ(screen<games::PaintView>()->canvas()->paintMode(), games::CanvasView::MODE_RAW);
    // Painting waits for the spot's train.
    ASSERT_EQ(names(), (std::vector<std::string>{"DISTRIBUTE_ASSETS_COMMAND", "EDIT_BOMBING", "preparePaint",
                                                 "SHOW_INFO_MESSEAGE"}));
    const auto* spot = sentAs<std::shared_ptr<games::SpotVO>>(AppConsts::EDIT_BOMBING);
    ASSERT_TRUE(spot && *spot);
    EXPECT_EQ((*spot)->id, "wall_berlin");
}

TEST_F(DistributeAssetsCommandTest, TheReplayAndTheEditModeHoldTheBackButtonForTheWholeRun) {
    const struct {
        const char* mode;
        bool held;
    } cases[] = {{"MODE_VIDEO", true}, {"MODE_EDIT_BOMBING", true}, {"MODE_NO_LOGIN", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto hub = start("http://localhost/murovant/", {{"mode", c.mode}});
        auto bar = screen<games::ApplicationBarView>();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->noBackBtn(), c.held);
        hub->sendNotification(AppConsts::OPEN_SPOT_MENU);
        EXPECT_EQ(bar->backBtn()->visible(), !c.held && std::string(c.mode) != "MODE_NO_LOGIN");
        stage->removeChild(app);
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }
}

TEST_F(DistributeAssetsCommandTest, TheBarsBackButtonGoesBackOnceInTheTopLeftCornerOfAnyStage) {
    stage->setSize(4000, 600);
    auto hub = start("http://localhost/murovant/");
    hub->sendNotification(AppConsts::OPEN_SPOT_MENU);
    // The bar's scale stops at 4, so the design area is centred 400 pixels from the left, and the
    // button, drawn 14 units from the corner, lies at 56 pixels from the stage's corner, 192 wide.
    platform::HeadlessHost host(t.runtime(), stage);
    sent.clear();
    host.click(30, 30);
    EXPECT_TRUE(names().empty());
    host.click(150, 150);
    EXPECT_EQ(names(), (std::vector<std::string>{"PLAY_GAME_SOUND", "backButtonClick"}));
}
