/*
 * Sends notifications through a real facade core to the paint commands and the paint mediator,
 * then checks what they set off and what they leave on the view, the canvas and the spot. The
 * fixture's monitor logs the traffic, and send() empties that log first, so names() begins with
 * the notification just sent and goes on with its consequences in order. The spot under test is
 * the configuration's own record, so a test can change it directly and read back what a command
 * wrote to it. PREPARE_PAINT goes on to START_PAINT once the spot's train is marked loaded, which
 * is why tests set that flag before painting. Fades and delays are stepped through with explicit
 * waits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/controller/appCommands/ClearCanvasCommand.h"
#include "games/controller/appCommands/EditBombingCommand.h"
#include "games/controller/appCommands/PreparePaintCommand.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/BrushVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/SaveImageVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/model/vo/TrainVO.h"
#include "games/view/ApplicationMediator.h"
#include "games/view/paint/PaintMediator.h"
#include "games/view/paint/PaintView.h"
#include "platform/core/Create.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/mvc/Facade.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using games::SaveImageVO;
using games::SpotVO;

namespace {

// Key of the core used here. Set-up and tear-down must use the same key, or the core and its
// registrations would outlive the test.
constexpr const char* kHub = "PaintMediatorTest";

// The paint commands and the paint mediator over the shipped configuration on an 800 x 480 stage. The
// spot wall_berlin gets a train record with a 400 x 240 pad (draw area 360 x 150 at 20, 45).
struct PaintMediatorTest : ::testing::Test {
    // Declaration order is construction order: the host below is built from this runtime and from
    // the stage, so both must stay above it.
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    platform::HeadlessHost host{t.runtime(), stage};
    std::shared_ptr<platform::Facade> hub = platform::Facade::getInstance(kHub);
    std::shared_ptr<games::ConfigProxy> config = std::make_shared<games::ConfigProxy>();
    std::shared_ptr<games::PaintView> view;
    std::shared_ptr<games::PaintMediator> mediator;
    std::shared_ptr<SpotVO> wall;
    // Filled by the monitor with copies, the notification a test sends itself included.
    std::vector<platform::Notification> sent;

    void SetUp() override {
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs and
        // must cope with a half-built fixture.
        ASSERT_TRUE(testsupport::loadContentPackage("assets/overlays"));
        config->setStartInfo(platform::StartInfo("http://localhost/murovant/", {}, platform::Edition::Web));
        // The spot lookup below needs the parsed configuration, and the pad can be added only to a
        // spot that has its train record.
        config->setData(
            platform::XmlDocument::parse(testsupport::readFile(testsupport::contentDir() / "config.xml")));
        config->updateSpotsWithTrains();
        wall = config->getSpotBySpotId("wall_berlin");
        ASSERT_TRUE(wall && wall->trainVO);
        auto pad = std::make_shared<platform::MovieClip>();
        auto drawArea = std::make_shared<platform::Shape>();
        drawArea->setName("drawArea");
        drawArea->graphics().beginFill(0x808080);
        drawArea->graphics().drawRect(0, 0, 360, 150);
        drawArea->graphics().endFill();
        drawArea->setX(20);
        drawArea->setY(45);
        pad->addChild(drawArea);
        // The factory captures the clip by shared pointer and hands out the same one on each call.
        wall->trainVO->addTrainPad([pad] { return pad; });
        hub->registerProxy(config);
        hub->registerCommand<games::PreparePaintCommand>(AppConsts::PREPARE_PAINT);
        hub->registerCommand<games::EditBombingCommand>(AppConsts::EDIT_BOMBING);
        hub->registerCommand<games::ClearCanvasCommand>(AppConsts::CLEAR_CANVAS);
        view = std::make_shared<games::PaintView>();
        stage->addChild(view);
        mediator = platform::create<games::PaintMediator>(view);
        hub->registerMediator(mediator);
        // Installed last, so the registrations above leave nothing in the log.
        platform::Facade::setMonitor([this](const platform::Notification& n) { sent.push_back(n); });
    }
    void TearDown() override {
        // The monitor is static and its callback captures this fixture, so it has to go before the
        // fixture is destroyed.
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(kHub);
    }
    // Tests compare the whole list, so an extra, missing or reordered notification fails them.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& n : sent)
            out.push_back(n.name());
        return out;
    }
    // Clearing first also drops the bodies held by the log; a reference into an earlier body must
    // not be used after this call.
    void send(const std::string& name, std::any body = {}) {
        sent.clear();
        hub->sendNotification(name, std::move(body));
    }
    // The record of the last "SAVE_IMAGE".
    std::shared_ptr<SaveImageVO> saved() {
        // The mediator answers the request with a SAVE_IMAGE that carries the record, and that
        // answer is the last entry in the log.
        send(AppConsts::SAVE_CURRENT_IMAGE);
        EXPECT_EQ(names(), (std::vector<std::string>{"SAVE_CURRENT_IMAGE", "SAVE_IMAGE"}));
        const auto* record = sent.back().bodyAs<std::shared_ptr<SaveImageVO>>();
        // Null when the last notification carries no body of this type.
        return record ? *record : nullptr;
    }
};

}  // namespace

TEST_F(PaintMediatorTest, PaintingWaitsForTheSpotsTrainThenShowsTheSpot) {
    config->setSpot(wall);
    send(AppConsts::PREPARE_PAINT);
    ASSERT_EQ(names(), (std::vector<std::string>{"preparePaint", "SHOW_INFO_MESSEAGE"}));
    // Refers to an object owned by the logged notification, so it is read before the log is
    // cleared below.
    const auto& message = **sent[1].bodyAs<std::shared_ptr<games::InfoMessageVO>>();
    EXPECT_EQ(message.message, games::T::LOAD_TRAIN);
    EXPECT_TRUE(message.isWaitMessage());
    EXPECT_FALSE(message.multiline);
    sent.clear();
    // 999 ms and then 1 ms pin the delay to exactly one second: the wait message goes out at once,
    // the load request only after it.
    t.advance(999);
    EXPECT_TRUE(sent.empty());
    t.advance(1);
    ASSERT_EQ(names(), std::vector<std::string>{"loadTrains"});
    // The request lists the spot ids as its body and has START_PAINT as its type, the same
    // notification that the loaded path below sends directly.
    EXPECT_EQ(*sent[0].bodyAs<std::vector<std::string>>(), std::vector<std::string>{"wall_berlin"});
    EXPECT_EQ(sent[0].type(), AppConsts::START_PAINT);

    // Loaded, the way goes straight on; the screen shows the spot.
    wall->trainVO->setLoaded(true);
    send(AppConsts::PREPARE_PAINT);
    EXPECT_EQ(names(), (std::vector<std::string>{"preparePaint", "START_PAINT", "enableSaveButtons"}));
    EXPECT_EQ(config->viewId(), AppConsts::VIEW_PAINT);
    EXPECT_EQ(view->spot(), wall);
    EXPECT_FALSE(view->visible()) << "until its fade-in starts";
    // One second of delay plus half a second of fade, with 10 ms to spare.
    host.wait(1510);
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(view->alpha(), 1);

    // Leaving hides the screen and forgets the spot, so the next visit sets it up afresh.
    send(AppConsts::OPEN_SPOT_MENU);
    // The spot is dropped at once, while the canvas is emptied at the end of the half-second fade,
    // hence the wait before the history is checked.
    EXPECT_FALSE(view->spot());
    host.wait(510);
    EXPECT_FALSE(view->visible());
    EXPECT_TRUE(view->canvas()->historyImages().empty());
}

TEST_F(PaintMediatorTest, AnEditPutsTheBombingOnTheConfiguredSpot) {
    wall->trainVO->setLoaded(true);
    // A copy of the configured spot carrying a supplied bombing and its picture.
    auto copy = wall->clone();
    copy->bombingVO = std::make_shared<games::BombingVO>();
    copy->bombingVO->id = "12";
    copy->bitmap =
        std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(180, 75, 0xFF00FF00));
    send(AppConsts::EDIT_BOMBING, copy);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"EDIT_BOMBING", "preparePaint", "START_PAINT", "enableSaveButtons"}));
    // Pointer comparison: the configured record becomes current and takes over the bombing and
    // picture, not the copy that was sent.
    EXPECT_EQ(config->getSpot(), wall);
    EXPECT_EQ(wall->bombingVO, copy->bombingVO);
    EXPECT_EQ(wall->bitmap, copy->bitmap);
    // The picture is the base of the paint.
    EXPECT_EQ(view->canvas()->historyImages().size(), 1u);
    EXPECT_EQ(view->getCanvasBitmap()->getPixel32(90, 30), 0xFF00FF00u);

    // A bombing body names its spot, also by an alternative id.
    auto bombing = std::make_shared<games::BombingVO>();
    bombing->spotId = "east_side_gallery";
    // Without this the spot left current by the first edit would satisfy the next check even if
    // the lookup failed.
    config->setSpot(nullptr);
    send(AppConsts::EDIT_BOMBING, bombing);
    EXPECT_EQ(config->getSpot(), wall);
    EXPECT_EQ(wall->bombingVO, bombing);
    EXPECT_FALSE(wall->bitmap) << "the earlier bombing's picture would be edited in its place";

    // Clearing leaves the spot without its bombing: the next save makes a new one.
    wall->bitmapData = view->getCanvasBitmap();
    // The layer was put on the spot just above, so the last check shows the command removing it
    // rather than it never having been there.
    send(AppConsts::CLEAR_CANVAS);
    EXPECT_FALSE(wall->bombingVO);
    EXPECT_FALSE(wall->bitmap);
    EXPECT_FALSE(wall->bitmapData);
}

TEST_F(PaintMediatorTest, ASaveRecordServesEverySaveOfADrawingUntilANewStartOrAClear) {
    wall->trainVO->setLoaded(true);
    config->setSpot(wall);
    send(AppConsts::START_PAINT);
    auto first = saved();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->image->width(), 360);       // the draw area at the save zoom
    EXPECT_EQ(first->imageMixed->width(), 360);  // the pad at its size as drawn
    first->id = 42;                              // as the server gives it
    // Compares pointers: a second save hands out the same object, so the id given after the first
    // save is still on it.
    EXPECT_EQ(saved(), first);
    EXPECT_EQ(first->id, 42);
    send(AppConsts::CLEAR_CANVAS);
    auto cleared = saved();
    // The test still holds the first record, so a new one cannot turn up at the same address and
    // pass for it.
    EXPECT_NE(cleared, first);
    EXPECT_EQ(cleared->id, 0);
    // The return from the replay finds the drawing on the screen, and keeps its record.
    cleared->id = 43;
    send(AppConsts::START_PAINT);
    EXPECT_EQ(saved(), cleared);
    EXPECT_EQ(cleared->id, 43);
    // A new visit of the spot is a new drawing.
    send(AppConsts::OPEN_SPOT_MENU);
    // OPEN_SPOT_MENU made the view forget the spot, so this start sets it up afresh; the start
    // above found it still on the canvas.
    send(AppConsts::START_PAINT);
    EXPECT_NE(saved(), cleared);

    // The replay takes the paint layer from the spot.
    send(AppConsts::ON_ACTION_START);
    EXPECT_EQ(names(), (std::vector<std::string>{"ON_ACTION_START", "SHOW_VIDEO"}));
    ASSERT_TRUE(wall->bitmapData);
    EXPECT_EQ(wall->bitmapData->width(), 360);
}

TEST_F(PaintMediatorTest, TheToolbarsAndTheBrushPanelsRequestsReachTheScreen) {
    wall->trainVO->setLoaded(true);
    config->setSpot(wall);
    send(AppConsts::START_PAINT);
    // The arguments are size, blur, colour and alpha, as the four checks read them back.
    send(AppConsts::CHANGE_BRUSH, std::make_shared<games::BrushVO>(30, 6, 0x123456, 0.5));
    EXPECT_EQ(view->canvas()->size(), 30);
    EXPECT_EQ(view->canvas()->blur(), 6);
    EXPECT_EQ(view->canvas()->color(), 0x123456u);
    EXPECT_EQ(view->canvas()->alphaValue(), 0.5);
    send(AppConsts::SWITCH_HANDMODE, true);
    EXPECT_TRUE(view->handMode());
    send(AppConsts::SWITCH_HANDMODE, false);
    EXPECT_FALSE(view->handMode());
    send(AppConsts::BOMBING_PUBLISHED);
    EXPECT_FALSE(view->paintingEnabled());
    send(AppConsts::BOMBING_IS_UNCOOL);
    EXPECT_TRUE(view->paintingEnabled());
    EXPECT_EQ(names(), (std::vector<std::string>{"bombingIsUncool", "enableSaveButtons"}));
    send(AppConsts::FULLSCREEN_ON);
    EXPECT_EQ(view->zoom(), 1);  // stage width / 800
    send(AppConsts::ZOOM_ROTATE);
    // One step up from the full-screen zoom doubles it, as 0.5 steps to 1 on the 400-wide stage of
    // PaintViewTest.
    EXPECT_EQ(view->zoom(), 2);
    view->canvas()->captureImage();
    send(AppConsts::UNDO);
    // The base snapshot and the captured one make two; undo takes the history back to the base.
    EXPECT_EQ(view->canvas()->historyImages().size(), 1u);
}

TEST_F(PaintMediatorTest, FullScreenZoomsByTheNewStageSizeInWhicheverOrderTheHostReportsThem) {
    // The entry object's mediator turns the stage's display changes into "fullscreenOn" and "-Off".
    auto app = std::make_shared<games::MainWeb>(platform::StartInfo());
    stage->addChild(app);
    hub->registerMediator(platform::create<games::ApplicationMediator>(app));
    wall->trainVO->setLoaded(true);
    config->setSpot(wall);
    send(AppConsts::START_PAINT);
    // Changes state and size as two separate steps, so the zoom must come out right whichever of
    // them the view hears of first.
    const auto report = [this](bool stateFirst, const std::string& state, int width, int height) {
        if (stateFirst) stage->displayStateChanged(state);
        stage->setSize(width, height);
        if (!stateFirst) stage->displayStateChanged(state);
    };
    // Each round ends at 800 x 480 in the normal state, so the second starts from the same place
    // as the first.
    for (bool stateFirst : {true, false}) {
        SCOPED_TRACE(stateFirst ? "the state before the size" : "the size before the state");
        report(stateFirst, platform::Stage::DISPLAY_FULL_SCREEN, 1280, 720);
        // The width decides: 1280 / 800 = 1.6, whereas the height would give 720 / 480 = 1.5.
        EXPECT_EQ(view->zoom(), 1.6);
        report(stateFirst, platform::Stage::DISPLAY_NORMAL, 800, 480);
        EXPECT_EQ(view->zoom(), 1);
    }
    // Once the writer steps the zoom, a resize keeps it.
    send(AppConsts::ZOOM_ROTATE);
    const double chosen = view->zoom();
    stage->setSize(1000, 600);
    // Following the stage would give 1000 / 800 = 1.25 here.
    EXPECT_EQ(view->zoom(), chosen);
}
