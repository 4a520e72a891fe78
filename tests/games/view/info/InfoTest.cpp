/*
 * Drives the message box with show and hide notifications over a named hub and checks its layout,
 * fades, waiting requests and clicks. Tests send a request, advance the runtime's clock by exact
 * milliseconds and read the view back. A box put up pauses 100 ms and fades in over 500 ms, a hide
 * fades it out over 500 ms, and a request sent while the box is visible is put up 600 ms later.
 * Sounds and button actions go into one shared list, so their order is checked as well as their
 * number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/view/info/InfoMediator.h"
#include "games/view/info/InfoView.h"
#include "platform/core/Create.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Facade.h"
#include "platform/render/BitmapData.h"
#include "platform/render/CpuRenderer.h"
#include "platform/text/TextField.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using games::InfoMessageVO;
using games::T;

namespace {

constexpr const char* kHub = "InfoTest";

struct InfoTest : ::testing::Test {
    // Declared first, so the runtime is built before the stage and the view and destroyed after
    // them.
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Facade> hub = platform::Facade::getInstance(kHub);
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<games::InfoView> view;
    // What happened, in order: the click sounds asked for and the actions run.
    std::vector<std::string> events;

    void SetUp() override {
        // Fonts and menu art come before the view, which looks for its art when it is created. A
        // failed ASSERT_TRUE in SetUp makes GoogleTest skip the test body.
        t.runtime().provide(testsupport::sharedTestFonts());
        ASSERT_TRUE(testsupport::loadContentPackage("assets/menu"));
        // The monitor is static and its lambda holds this fixture, so TearDown has to clear it
        // before the fixture is destroyed. The sound's name travels in the notification's type.
        platform::Facade::setMonitor([this](const platform::Notification& n) {
            if (n.name() == AppConsts::PLAY_GAME_SOUND) events.push_back("sound " + n.type());
        });
        view = platform::create<games::InfoView>();
        stage->addChild(view);
        hub->registerMediator(platform::create<games::InfoMediator>(view));
    }
    void TearDown() override {
        platform::Facade::setMonitor(nullptr);
        // The next test's getInstance then starts with a new hub, without this test's mediator on
        // it.
        platform::Facade::removeCore(kHub);
    }

    // After the message, a request takes: multiline, close on click, show OK, show Cancel, hide
    // delay in ms, OK action, Cancel action. Whether it goes up now or 600 ms later depends on the
    // box being visible when it is sent.
    std::shared_ptr<InfoMessageVO> show(InfoMessageVO request) {
        auto shared = std::make_shared<InfoMessageVO>(std::move(request));
        hub->sendNotification(AppConsts::SHOW_INFO_MESSEAGE, shared);
        return shared;
    }
    void hide() { hub->sendNotification(AppConsts::HIDE_INFO_MESSEAGE); }
    InfoMessageVO::Action record(std::string what) {
        return [this, what] { events.push_back(what); };
    }

    // The lookups below run anew at each call and dereference what they find, so they need the
    // menu art loaded and the view built.
    platform::MovieClip& box() const { return *view->getChild<platform::MovieClip>("infoBox"); }
    platform::DisplayObject& boxBg() const { return *box().getChildByName("bg"); }
    platform::TextField& text() const { return *box().getChild<platform::TextField>("messageTxt"); }
    platform::SimpleButton& ok() const { return *box().getChild<platform::SimpleButton>("okBtn"); }
    platform::SimpleButton& cancel() const { return *box().getChild<platform::SimpleButton>("cancelBtn"); }
    // The message up, or "" when the box is hidden.
    std::string shown() const { return view->visible() && view->request() ? view->request()->message : ""; }
    // Clicks the middle of the target: one that starts at x = 100 and is 60 wide is pressed at x =
    // 130. The press goes to a point and not to the object, so whatever takes input there answers.
    void click(const platform::DisplayObject& target) {
        const platform::Rectangle r = target.getBounds(nullptr);
        click(r.x + r.width / 2, r.y + r.height / 2);
    }
    void click(double x, double y) {
        stage->input().press(x, y);
        stage->input().release(x, y);
    }
};

}  // namespace

TEST_F(InfoTest, TheBoxFollowsItsTextAndPlacesItsButtonsBelowIt) {
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(hub->mediatorNames(), std::vector<std::string>{"INFO_MEDIATOR"});

    // The box is hidden, so this request is laid out at once and can be measured without advancing
    // the clock. Its sizes are the reference for the rest of the test.
    show(InfoMessageVO(T::LOAD_TRAIN));
    const double x = text().x(), y = text().y();
    const double oneLineWidth = text().width(), oneLineHeight = text().height();
    EXPECT_EQ(oneLineWidth, std::ceil(text().textWidth()) + 4);  // sized to the text
    EXPECT_GT(oneLineWidth, 150);
    EXPECT_EQ(text().numLines(), 2);  // the heading's line and the body's
    EXPECT_FALSE(text().wordWrap());
    // The background follows from the text's offset and size plus margins of 50 on the right and
    // 35 below. A text 200 wide at x = 30 would give 200 + 30 + 50 = 280.
    EXPECT_DOUBLE_EQ(boxBg().width(), oneLineWidth + x + 50);
    EXPECT_DOUBLE_EQ(boxBg().height(), oneLineHeight + y + 35);
    EXPECT_FALSE(ok().visible());
    EXPECT_FALSE(cancel().visible());
    // Centred and floored to whole pixels: a box 301 wide would give 249.5, so x would be 249.
    EXPECT_EQ(box().x(), std::floor((800 - box().width()) / 2));
    EXPECT_EQ(box().y(), std::floor((480 - box().height()) / 2));

    // Shown while up: each later request waits its 600 ms.
    show(InfoMessageVO(T::LOAD_TRAIN, false, false, true));
    t.advance(600);
    // A button row adds 40 to the height; OK stands 10 below the text, in line with its left edge.
    EXPECT_DOUBLE_EQ(boxBg().height(), oneLineHeight + y + 35 + 40);
    EXPECT_TRUE(ok().visible());
    EXPECT_FALSE(cancel().visible());
    EXPECT_DOUBLE_EQ(ok().x(), x);
    EXPECT_DOUBLE_EQ(ok().y(), y + oneLineHeight + 10);

    show(InfoMessageVO(T::SAVE_ONLINE_INFO, true, false, true, true));
    t.advance(600);
    EXPECT_TRUE(text().wordWrap());
    // A multiline request wraps at a fixed 300 instead of taking the text's own width, so the
    // height now grows with the number of lines.
    EXPECT_DOUBLE_EQ(text().width(), 300);
    EXPECT_GT(text().numLines(), 4);
    EXPECT_DOUBLE_EQ(boxBg().width(), 300 + x + 50);
    EXPECT_DOUBLE_EQ(boxBg().height(), text().height() + y + 35 + 40);
    EXPECT_TRUE(cancel().visible());
    EXPECT_DOUBLE_EQ(cancel().x(), ok().x() + ok().width() + 20);
    EXPECT_DOUBLE_EQ(cancel().y(), ok().y());
    EXPECT_EQ(box().x(), std::floor((800 - box().width()) / 2));
    EXPECT_EQ(box().y(), std::floor((480 - box().height()) / 2));

    // The hidden buttons keep the tall request's places but do not pull the short box off the centre.
    show(InfoMessageVO(T::LOAD_TRAIN));
    t.advance(600);
    // The wrap and the fixed width must be undone, or the short text would keep the 300 of the
    // request before it.
    EXPECT_EQ(text().width(), oneLineWidth);
    EXPECT_EQ(box().y(), std::floor((480 - boxBg().height()) / 2));
}

TEST_F(InfoTest, TheBoxFadesInAfterAPauseAndOutWhileStillTakingItsPlace) {
    show(InfoMessageVO(T::LOAD_TRAIN));
    EXPECT_TRUE(view->visible());
    // At 100 ms the pause ends with the alpha still 0. At 350 ms the fade is half done, and easing
    // out gives 1 - 0.5 * 0.5 = 0.75. At 600 ms it is complete.
    t.advance(100);
    EXPECT_EQ(view->alpha(), 0);
    t.advance(250);
    EXPECT_NEAR(view->alpha(), 0.75, 1e-9);
    t.advance(250);
    EXPECT_EQ(view->alpha(), 1);

    hide();
    // The same curve downwards: at half time three quarters of the alpha are gone. The view counts
    // as visible up to 499 ms, and until then a new request has to wait.
    t.advance(250);
    EXPECT_NEAR(view->alpha(), 0.25, 1e-9);
    t.advance(249);
    EXPECT_TRUE(view->visible());
    t.advance(1);
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(view->alpha(), 0);

    // A wait message stays up until it is hidden or replaced.
    show(InfoMessageVO(T::LOAD_TRAINS));
    t.advance(60000);
    EXPECT_EQ(shown(), T::LOAD_TRAINS);
    EXPECT_EQ(view->alpha(), 1);
}

TEST_F(InfoTest, RequestsWhileTheBoxIsVisibleWaitTheirOwn600MsInTheOrderTheyCame) {
    // The usual pattern: a hide and at once the next message, which comes once the old one is gone.
    show(InfoMessageVO("A"));
    // Clock: A goes up at 0, the hide and B come at 1000. The fade-out ends at 1500 and B goes up
    // at 1600, which leaves 100 ms with nothing on the screen.
    t.advance(1000);
    hide();
    show(InfoMessageVO("B", false, false, true));
    t.advance(500);
    EXPECT_FALSE(view->visible());
    // The view keeps the last request put up even after hiding, so this tells which one was
    // current where shown() gives an empty string.
    EXPECT_EQ(view->request()->message, "A");
    t.advance(100);
    EXPECT_EQ(shown(), "B");
    t.advance(100);
    EXPECT_EQ(view->alpha(), 0);  // fading in from nothing after the pause
    t.advance(500);
    EXPECT_EQ(view->alpha(), 1);

    // While it fades out; and two requests 100 ms apart while up, the last one staying.
    hide();
    t.advance(200);
    // Sent 200 ms into the fade-out, when the box still counts as visible. C waits its full 600
    // ms, although the box is hidden 300 ms later.
    show(InfoMessageVO("C", false, true));
    t.advance(599);
    EXPECT_EQ(view->request()->message, "B");
    t.advance(1);
    EXPECT_EQ(shown(), "C");
    t.advance(1000);
    show(InfoMessageVO("D", false, false, true));
    t.advance(100);
    // Counted from D's request, D is due at 600 and E at 700. The waits run side by side, so E
    // does not push D back, and D is up for 100 ms before E replaces it.
    show(InfoMessageVO("E", false, false, true));
    t.advance(499);
    EXPECT_EQ(shown(), "C");
    t.advance(1);
    EXPECT_EQ(shown(), "D");
    t.advance(100);
    EXPECT_EQ(shown(), "E");
    t.advance(5000);
    EXPECT_EQ(shown(), "E");
    EXPECT_EQ(view->alpha(), 1);

    // A request that can close still comes after a hide that came while it waited.
    show(InfoMessageVO("F", false, false, true));
    t.advance(300);
    hide();
    // F goes up 300 ms into the fade-out that the hide began. That fade has to stop here; if it
    // ran on, it would hide F 200 ms later.
    t.advance(300);
    EXPECT_EQ(shown(), "F");
    t.advance(600);
    EXPECT_EQ(view->alpha(), 1);
}

TEST_F(InfoTest, AHideDelayIsNeverCancelledAndHidesWhateverIsUp) {
    show(InfoMessageVO("saved", false, false, false, false, 3000));
    t.advance(1000);
    show(InfoMessageVO("next"));
    t.advance(599);
    EXPECT_EQ(shown(), "saved");
    t.advance(1);
    EXPECT_EQ(shown(), "next");
    // 1000 + 599 + 1 + 1400 = 3000, when the first request's delay runs out. The delay is not tied
    // to its own message, so the fade-out starts on "next", which set no delay itself and is still
    // at full alpha at this moment.
    t.advance(1400);  // 3 s after the first was put up
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(view->alpha(), 1);
    t.advance(500);
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(view->request()->message, "next");
}

TEST_F(InfoTest, AWaitMessageStillWaitingIsDroppedByAHide) {
    show(InfoMessageVO("question", false, false, true));
    t.advance(1000);
    show(InfoMessageVO(T::LOAD_TRAIN));  // a spot loads, and is done quickly
    t.advance(200);
    // The waiting request has no button, no closing click and no hide delay. Put up after the hide
    // that was meant for it, it would stay on the screen, so the hide drops it.
    hide();
    t.advance(5000);
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(view->request()->message, "question");

    // One that comes after the hide is put up as usual, and the next hide takes it down.
    show(InfoMessageVO("up"));
    t.advance(600);
    show(InfoMessageVO(T::LOAD_TRAIN));
    hide();
    // Sent after the hide and therefore kept. It goes up at 600 ms, 100 ms after the fade-out of
    // "up" has ended.
    show(InfoMessageVO(T::LOAD_TRAINS));
    t.advance(600);
    EXPECT_EQ(shown(), T::LOAD_TRAINS);
    hide();
    t.advance(5000);
    EXPECT_FALSE(view->visible());
}

TEST_F(InfoTest, OkAndCancelAskForTheClickSoundFadeTheBoxOutThenRunTheirActionOnce) {
    // The cancel action records whether the view is visible when it runs, which shows that it runs
    // at the start of the fade-out and not at its end.
    show(InfoMessageVO(T::BOMBING_DELETE_CHECK, false, false, true, true, 0, record("ok"),
                       [this] { events.push_back(view->visible() ? "cancel while visible" : "cancel"); }));
    t.advance(600);
    click(cancel());
    EXPECT_EQ(events, (std::vector<std::string>{"sound SND_BUTTON_CLICK", "cancel while visible"}));
    click(cancel());  // while it fades out
    click(ok());
    t.advance(250);
    EXPECT_LT(view->alpha(), 1);
    t.advance(250);
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(events.size(), 2u);

    // OK, and a click on the screen of a request that does not close on click.
    events.clear();
    show(InfoMessageVO(T::GO_BACK_CONFIRMATION, false, false, true, true, 0, record("ok"), record("cancel")));
    t.advance(600);
    // A corner of the stage, away from the centred box.
    click(5, 5);
    EXPECT_TRUE(events.empty());
    click(ok());
    EXPECT_EQ(events, (std::vector<std::string>{"sound SND_BUTTON_CLICK", "ok"}));
    t.advance(500);
    EXPECT_FALSE(view->visible());
}

TEST_F(InfoTest, AClickAnywhereClosesAsOkDoesAndOnlyTheCurrentRequestAnswers) {
    show(InfoMessageVO(T::WELCOME_NEW_USER, true, true, true, false, 0, record("old ok")));
    t.advance(1000);
    // Replaces the first request together with its action. If the old action were still attached,
    // "old ok" would turn up in events.
    show(InfoMessageVO(T::RATE_NOT_POSSIBLE, false, true, true, false, 0, record("ok")));
    t.advance(600);
    click(ok());  // the button and the screen both close: once
    EXPECT_EQ(events, (std::vector<std::string>{"sound SND_BUTTON_CLICK", "ok"}));
    t.advance(500);

    events.clear();
    // This request shows no OK button, yet the click on the screen runs its OK action.
    show(InfoMessageVO(T::REGISTER_SUCCESS_MESSAGE, true, true, false, false, 0, record("ok")));
    t.advance(600);
    click(5, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"sound SND_BUTTON_CLICK", "ok"}));
    t.advance(500);
    EXPECT_FALSE(view->visible());
    click(5, 5);  // hidden, it takes no clicks
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(InfoTest, TheQuestionBoxAsDrawn) {
    show(InfoMessageVO(T::CLEAR_CONFIRMATION, false, false, true, true));
    // No time has passed, so the view's alpha is still 0; the picture is drawn from the box inside
    // it.
    const platform::Rectangle r = box().getBounds(&box());
    platform::BitmapData picture(static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height)));
    platform::DrawOptions options;
    // The box's own bounds need not start at 0, 0. Their floored corner is moved to the picture's
    // origin, so a left edge at -12 would be drawn at 0.
    options.matrix = platform::Matrix::translation(-std::floor(r.x), -std::floor(r.y));
    platform::CpuRenderer::draw(picture, box(), options);
    EXPECT_TRUE(testsupport::matchesGolden(picture, "games/view/info", "question"));
}

TEST(InfoViewWithoutArt, LogsAndIgnoresRequests) {
    testsupport::TestRuntime t;
    // No content package is loaded in this runtime, so the view finds no art and logs it.
    auto view = platform::create<games::InfoView>();
    EXPECT_TRUE(t.log().contains("no art for the message box", platform::Level::Error));
    auto request = std::make_shared<InfoMessageVO>("A", false, false, true);
    // Called on the view directly, as there is no hub or mediator here. The request is still
    // stored and the view still turns visible, without a box to lay out.
    view->setText(request);
    view->show();
    t.advance(1000);
    EXPECT_EQ(view->request(), request);
    EXPECT_TRUE(view->visible());
}
