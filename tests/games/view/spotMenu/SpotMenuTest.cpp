/*
 * Checks the spot menu at two levels: the view with its sliding strip of cards, and the mediator
 * that connects it to the hub and configuration. SpotMenuTest loads the shipped content, shows the
 * view and records the strip's events as strings; fill() then gives it a list and lets the
 * slide-in finish. SpotMenuMediatorTest builds on that, hides the view again and records hub
 * notifications instead. Pointer tests work in stage pixels while the strip's positions are in
 * screen units, so distances are converted through kUnit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/view/spotMenu/SpotMenuEvent.h"
#include "games/view/spotMenu/SpotMenuImageItemView.h"
#include "games/view/spotMenu/SpotMenuMediator.h"
#include "games/view/spotMenu/SpotMenuSlider.h"
#include "games/view/spotMenu/SpotMenuView.h"
#include "platform/core/Create.h"
#include "platform/display/Stage.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/mvc/Facade.h"
#include "platform/text/TextField.h"
#include "platform/xml/XmlDocument.h"
#include "tests/games/support/NotificationRecorder.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using games::SpotMenuImageItemView;
using games::SpotVO;

namespace {

constexpr const char* kHub = "spot-menu-test";

// On an 800 x 480 stage the screen is scaled by 0.6 and lies at (160, 96); column 0's upper card is
// centred at (400, 159) on the stage, its lower card at (400, 321). One stage pixel is 1 / 0.6 units.
constexpr double kUpperX = 400, kUpperY = 159, kLowerY = 321;
// Multiply by it to turn units into stage pixels, divide to go back: a drag of 19 units is 19 *
// 0.6 = 11.4 pixels, and 30 pixels are 50 units.
constexpr double kUnit = 0.6;

std::vector<std::shared_ptr<SpotVO>> spots(int n) {
    std::vector<std::shared_ptr<SpotVO>> out;
    for (int k = 0; k < n; ++k) {
        auto spot = std::make_shared<SpotVO>();
        spot->id = "spot" + std::to_string(k);
        spot->image = "wall_berlin";
        spot->location = "Place " + std::to_string(k);
        spot->object = "Object " + std::to_string(k);
        // Gives each spot its own limit with differing seconds: k = 0, 1, 2 yield 60, 121 and 182
        // s, so a card showing another spot's time is noticed.
        spot->timeLimit = 60 * (k + 1) + k;
        out.push_back(spot);
    }
    return out;
}

// The shipped spot menu on a stage, shown, with its strip's events kept.
struct SpotMenuTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<games::SpotMenuView> view;
    // Holds "open " plus the spot's id, or "show", in order of arrival, so one comparison checks
    // both which events came and their sequence.
    std::vector<std::string> events;
    std::vector<std::shared_ptr<SpotVO>> opened;

    void SetUp() override {
        t.runtime().provide(testsupport::sharedTestFonts());
        ASSERT_TRUE(testsupport::loadContentPackage("assets/menu"));
        ASSERT_TRUE(testsupport::loadContentPackage("assets/spotImages"));
        view = std::make_shared<games::SpotMenuView>();
        stage->addChild(view);
        // The listeners are added before show() and the first fill, so nothing the strip sends is
        // missed; fill() later discards what is not of interest.
        view->addEventListener<games::SpotMenuEvent>(games::SpotMenuEvent::ON_SPOT_OPEN,
                                                     [this](games::SpotMenuEvent& e) {
                                                         events.push_back("open " + e.spotVO->id);
                                                         opened.push_back(e.spotVO);
                                                     });
        view->addEventListener(games::SpotMenuEvent::ON_SPOT_SHOW,
                               [this](platform::Event&) { events.push_back("show"); });
        view->show();
        // Long enough for the screen to reach full opacity, so tests begin with a menu that takes
        // clicks.
        t.advance(1100);
    }
    // The view receives the address of the member list, not of a local, so the vector stays alive
    // after the call. The second of waiting covers the slide-in, and events are cleared last so
    // that a test sees only what its own input causes.
    void fill(int n, bool hardcore = false) {
        list = spots(n);
        view->setSpots(&list, hardcore);
        t.advance(1000);
        events.clear();
    }
    // Child k of the strip is the card of list entry k. The cast gives null if that child is of
    // another type.
    std::shared_ptr<SpotMenuImageItemView> card(int k) const {
        return std::dynamic_pointer_cast<SpotMenuImageItemView>(view->slider()->getChildAt(k));
    }
    // All three conditions must hold. The opacity is compared exactly, so a button still fading
    // counts as unusable; tests let the fade finish before asking.
    bool usable(const std::shared_ptr<platform::DisplayObject>& button) const {
        return button->visible() && button->mouseEnabled() && button->alpha() == 1;
    }

    std::vector<std::shared_ptr<SpotVO>> list;
};

}  // namespace

TEST_F(SpotMenuTest, FiveSpotsLieInThreeColumnsOfTwoRowsAndTheButtonsFollowTheColumn) {
    EXPECT_FALSE(usable(view->backBtn()));
    EXPECT_FALSE(usable(view->nextBtn()));
    fill(5);
    const auto& strip = view->slider();
    ASSERT_EQ(strip->numChildren(), 5);
    // Cards fill a column from top to bottom before the next one starts: x = 60 + 450 * (k / 2)
    // and y = 270 * (k % 2). For k = 3 that is 60 + 450 = 510 and 270.
    const double expected[5][2] = {{60, 0}, {60, 270}, {510, 0}, {510, 270}, {960, 0}};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(card(k)->spot(), list[k]);
        EXPECT_EQ(card(k)->x(), expected[k][0]);
        EXPECT_EQ(card(k)->y(), expected[k][1]);
    }
    EXPECT_EQ(strip->x(), 175) << "column 0 at the drawn x";
    EXPECT_FALSE(usable(view->backBtn()));
    EXPECT_TRUE(usable(view->nextBtn()));

    platform::HeadlessHost host(t.runtime(), stage);
    // Both points are worked out once, 30 units inside each button, and reused later, so the
    // clicks land on the same place even when the button there has faded out.
    const auto nextAt = view->nextBtn()->localToGlobal({30, 30});
    const auto backAt = view->backBtn()->localToGlobal({30, 30});
    host.click(nextAt.x, nextAt.y);
    t.advance(1000);
    EXPECT_EQ(strip->currentIndex(), 1);
    EXPECT_EQ(strip->x(), 175 - 450);
    EXPECT_TRUE(usable(view->backBtn()));
    EXPECT_TRUE(usable(view->nextBtn()));
    host.click(nextAt.x, nextAt.y);
    t.advance(1000);
    EXPECT_EQ(strip->currentIndex(), 2);
    EXPECT_EQ(strip->x(), 175 - 900);
    EXPECT_FALSE(usable(view->nextBtn())) << "faded out at the last column";
    EXPECT_FALSE(view->nextBtn()->visible());
    // Two column changes give two "show" events, and no "open" shows that the button clicks did
    // not reach a card.
    EXPECT_EQ(events, (std::vector<std::string>{"show", "show"}));
    // The next button is hidden by now, so the click meets its old place and the strip must stay
    // at the last column.
    host.click(nextAt.x, nextAt.y);
    t.advance(1000);
    EXPECT_EQ(strip->currentIndex(), 2) << "a faded button takes no click";
    host.click(backAt.x, backAt.y);
    t.advance(1000);
    EXPECT_EQ(strip->currentIndex(), 1);
}

TEST_F(SpotMenuTest, OneOrTwoSpotsOrNoneHaveNoFurtherColumn) {
    // Two cards fit in column 0, so the strip has nowhere to move until a third spot opens column
    // 1, which fill(3) below confirms.
    for (int n : {0, 1, 2}) {
        SCOPED_TRACE(n);
        fill(n);
        EXPECT_EQ(view->slider()->numChildren(), n);
        EXPECT_FALSE(view->slider()->hasNext());
        EXPECT_FALSE(view->slider()->hasPrev());
        EXPECT_FALSE(usable(view->backBtn()));
        EXPECT_FALSE(usable(view->nextBtn()));
    }
    fill(3);
    EXPECT_TRUE(view->slider()->hasNext());
    // A group without a list leaves the cards in place.
    view->setSpots(nullptr, true);
    EXPECT_EQ(view->slider()->numChildren(), 3);
}

TEST_F(SpotMenuTest, EveryFillStartsAtColumnZeroSlidingInFromOneHundred) {
    fill(5);
    // Leaves column 0 first, so that the index 0 found after the refill proves a reset.
    view->slider()->next();
    t.advance(1000);
    list = spots(4);
    // Called directly because fill() would advance a whole second and skip the slide this test
    // looks at.
    view->setSpots(&list, false);
    EXPECT_EQ(view->slider()->currentIndex(), 0);
    EXPECT_EQ(view->slider()->x(), 100);
    t.advance(400);
    // The way is 75 units long, from 100 to 175. Passing 170 after 400 ms means over 70 of them
    // are done, with the small rest left for the next 500 ms.
    EXPECT_GT(view->slider()->x(), 170) << "eases out exponentially";
    t.advance(500);
    EXPECT_EQ(view->slider()->x(), 175);
}

TEST_F(SpotMenuTest, TapsOpenTheCardUnderTheReleaseShortDragsSnapBackLongOnesMoveOneColumn) {
    platform::HeadlessHost host(t.runtime(), stage);
    // Only horizontal travel decides: up to 19 units is still a tap, 30 is a drag that snaps back,
    // and 60 changes the column. The third case moves 162 pixels down, yet it counts as a tap and
    // opens the card under the release.
    const struct {
        const char* name;
        double fromY, toX, toY;
        std::vector<std::string> events;
        int column;
    } cases[] = {
        {"a tap", kUpperY, kUpperX, kUpperY, {"open spot0"}, 0},
        {"a tap on the lower card", kLowerY, kUpperX, kLowerY, {"open spot1"}, 0},
        {"19 units ending on the other card", kUpperY, kUpperX + 19 * kUnit, kLowerY, {"open spot1"}, 0},
        {"19 units to the left", kUpperY, kUpperX - 19 * kUnit, kUpperY, {"open spot0"}, 0},
        {"30 units: snaps back", kUpperY, kUpperX - 30 * kUnit, kUpperY, {}, 0},
        {"60 units to the left: the next column", kUpperY, kUpperX - 60 * kUnit, kUpperY, {"show"}, 1},
        {"60 units to the right at column 0: snaps back", kUpperY, kUpperX + 60 * kUnit, kUpperY, {}, 0},
        {"a long drag moves one column only", kUpperY, kUpperX - 390, kUpperY, {"show"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilling puts the strip back at column 0 and empties the events, so the cases do not
        // depend on one another.
        fill(5);
        host.drag(kUpperX, c.fromY, c.toX, c.toY, 200);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(view->slider()->currentIndex(), c.column);
        t.advance(1000);
        // The empty check has to come first, since events[0] does not exist for a drag that snaps
        // back. A tap does not settle the strip: after 19 units to the left it rests at 175 - 19 =
        // 156.
        if (c.events.empty() || c.events[0] == "show")
            EXPECT_EQ(view->slider()->x(), 175 - 450 * c.column) << "settles on its column";
        else
            EXPECT_NEAR(view->slider()->x(), 175 + (c.toX - kUpperX) / kUnit, 0.01)
                << "stays where the drag left it";
    }
}

TEST_F(SpotMenuTest, AtTheLastColumnADragToTheLeftSnapsBackAndTheStripFollowsThePointer) {
    platform::HeadlessHost host(t.runtime(), stage);
    // Four spots make two columns, so a single next() reaches the last one.
    fill(4);
    view->slider()->next();
    t.advance(1000);
    events.clear();
    host.press(kUpperX, kUpperY);
    host.move(kUpperX - 30, kUpperY);
    // The button is still held, so the strip rests under the pointer at 175 - 450 - 50 = -325 and
    // does not snap back yet.
    t.advance(500);
    EXPECT_NEAR(view->slider()->x(), 175 - 450 - 50, 0.5) << "30 pixels are 50 units";
    // 60 pixels are 100 units, enough to change the column elsewhere, but there is no further
    // column here.
    host.move(kUpperX - 60, kUpperY);
    host.release(kUpperX - 60, kUpperY);
    EXPECT_TRUE(events.empty());
    t.advance(1000);
    EXPECT_EQ(view->slider()->currentIndex(), 1);
    EXPECT_EQ(view->slider()->x(), 175 - 450);
}

TEST_F(SpotMenuTest, CardsShowTheSpotAndInTheHardcoreModeItsTimeLimit) {
    for (bool hardcore : {false, true}) {
        SCOPED_TRACE(hardcore);
        fill(3, hardcore);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(list[k]->isHardcore, hardcore) << "written into the record";
            const auto c = card(k);
            EXPECT_EQ(c->getChild<platform::TextField>("locationTxt")->text(), list[k]->location);
            EXPECT_EQ(c->getChild<platform::TextField>("trainTxt")->text(), list[k]->object);
            const auto time = c->getChild<platform::TextField>("timeTxt");
            EXPECT_EQ(time->visible(), hardcore);
            EXPECT_EQ(c->getChildByName("timerIcon")->visible(), hardcore);
            if (hardcore) EXPECT_EQ(time->text(), SpotMenuImageItemView::formatTime(list[k]->timeLimit));
            // The picture fills the placeholder, at the spot's frame.
            const auto holder = c->getChild<platform::DisplayObjectContainer>("image");
            // The holder keeps its own child at index 0 and the picture is added after it. The
            // assertion stops the test before getChildAt(1) is used on a shorter list.
            ASSERT_EQ(holder->numChildren(), 2);
            const auto picture = std::dynamic_pointer_cast<platform::MovieClip>(holder->getChildAt(1));
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->currentLabel(), "wall_berlin");
            EXPECT_DOUBLE_EQ(picture->width(), 310);
            EXPECT_DOUBLE_EQ(picture->height(), 186);
        }
    }
}

// Both parts are padded to two digits, and minutes are not carried into hours: 6061 s is 101 * 60
// + 1, which reads "101:01".
TEST(SpotMenuImageItemView, TimeLimitsReadAsMinutesAndSeconds) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{600, "10:00"}, {90, "01:30"},    {59, "00:59"},   {0, "00:00"},
                 {420, "07:00"}, {6000, "100:00"}, {6061, "101:01"}};
    for (const auto& c : cases)
        EXPECT_EQ(SpotMenuImageItemView::formatTime(c.seconds), c.text) << c.seconds;
}

namespace {

// The mediator with the screen on a hub with the shipped configuration.
struct SpotMenuMediatorTest : SpotMenuTest {
    std::shared_ptr<platform::Facade> hub;
    std::shared_ptr<games::ConfigProxy> config;
    // A pointer, so that recording can start after the set-up and end before the hub is removed.
    std::unique_ptr<testsupport::NotificationRecorder> notes;

    void SetUp() override {
        SpotMenuTest::SetUp();
        // The flags are static and outlive a test, so they are put back here and again in
        // TearDown(); one test changes HARDCORE_MODE.
        AppConsts::restoreInitialFlags();
        AppConsts::adjustConstsFromCompilerArgs();
        hub = platform::Facade::getInstance(kHub);
        config = platform::create<games::ConfigProxy>();
        config->setStartInfo(platform::StartInfo("http://example.org/murovant/", {}, platform::Edition::Web));
        hub->registerProxy(config);
        config->setData(
            platform::XmlDocument::parse(testsupport::readFile(testsupport::contentDir() / "config.xml")));
        config->setSpotGroup(AppConsts::SPOTS_CAREER);
        auto mediator = platform::create<games::SpotMenuMediator>();
        hub->registerMediator(mediator);
        mediator->setViewComponent(view);
        // The base SetUp() left the menu shown. Hiding it and waiting out the fade lets a test
        // observe an opening from the hidden state.
        view->hide();
        t.advance(600);
        notes = std::make_unique<testsupport::NotificationRecorder>();
    }
    void TearDown() override {
        notes.reset();
        platform::Facade::removeCore(kHub);
        AppConsts::restoreInitialFlags();
    }
    // Each entry is the name, a slash and the type; with an empty type the slash remains, as in
    // "preparePaint/".
    std::vector<std::string> names() const { return notes->namesWithTypes(); }
};

}  // namespace

TEST_F(SpotMenuMediatorTest, OpeningShowsTheGroupsSpotsAndNotesTheScreen) {
    config->setViewId(AppConsts::VIEW_START_MENU);
    // The order matters: the first pass opens the menu from hidden, while the second finds it
    // already shown and must not hide it or wait again.
    for (bool hardcore : {true, false}) {
        SCOPED_TRACE(hardcore);
        AppConsts::HARDCORE_MODE = hardcore;
        hub->sendNotification(AppConsts::OPEN_SPOT_MENU);
        EXPECT_EQ(config->viewId(), "spotMenu");
        EXPECT_EQ(config->beforeLastViewId(), "spotMenu");
        ASSERT_EQ(view->slider()->numChildren(), static_cast<int>(config->getSpots()->size()));
        EXPECT_EQ(card(0)->spot(), config->getSpots()->front());
        EXPECT_EQ(card(0)->spot()->isHardcore, hardcore);
        // From hidden it waits 0.5 s, unseen and taking no taps; shown, it stays as it is.
        EXPECT_EQ(view->visible(), !hardcore);
        // 450 ms lies inside the half-second wait. The 600 ms further down bring the total to
        // 1050, by which time the fade-in is complete.
        t.advance(450);
        if (hardcore) {
            EXPECT_FALSE(view->visible());
            EXPECT_EQ(view->alpha(), 0);
            platform::HeadlessHost host(t.runtime(), stage);
            notes->clear();
            host.click(kUpperX, kUpperY);
            EXPECT_TRUE(names().empty());
        }
        t.advance(600);
        EXPECT_EQ(view->alpha(), 1);
    }
    EXPECT_EQ(config->lastViewId(), "spotMenu");
    for (const char* hiding : {"OPEN_MAIN_MENU", "START_PAINT"}) {
        SCOPED_TRACE(hiding);
        // The menu has to be opened afresh for each hiding notification, as the previous round
        // left it hidden.
        hub->sendNotification(AppConsts::OPEN_SPOT_MENU);
        t.advance(1100);
        hub->sendNotification(hiding);
        t.advance(600);
        EXPECT_FALSE(view->visible());
        EXPECT_EQ(view->alpha(), 0);
    }
}

TEST_F(SpotMenuMediatorTest, ATapOnACardPaintsOnItsSpotWithoutTheBombingLeftOnIt) {
    hub->sendNotification(AppConsts::OPEN_SPOT_MENU);
    t.advance(1100);
    const auto spot = config->getSpots()->front();
    // Fills the record with leftovers of an earlier painting; the tap must keep the same spot
    // object but clear these three fields.
    spot->bombingVO = std::make_shared<games::BombingVO>();
    spot->bitmap = std::make_shared<platform::Sprite>();
    spot->bitmapData = std::make_shared<platform::BitmapData>(4, 4);
    platform::HeadlessHost host(t.runtime(), stage);
    notes->clear();
    host.click(kUpperX, kUpperY);
    EXPECT_EQ(names(), (std::vector<std::string>{"PLAY_GAME_SOUND/SND_BUTTON_CLICK", "preparePaint/"}));
    EXPECT_EQ(config->getSpot(), spot);
    EXPECT_FALSE(spot->bombingVO);
    EXPECT_FALSE(spot->bitmap);
    EXPECT_FALSE(spot->bitmapData);
    EXPECT_TRUE(view->visible()) << "shown until painting starts";
}

TEST_F(SpotMenuMediatorTest, TheButtonsAskForTheClickSound) {
    // Three spots give the next button a second column to move to, whatever the configuration
    // holds.
    list = spots(3);
    view->setSpots(&list, false);
    view->show();
    t.advance(1100);
    platform::HeadlessHost host(t.runtime(), stage);
    const auto nextAt = view->nextBtn()->localToGlobal({30, 30});
    notes->clear();
    host.click(nextAt.x, nextAt.y);
    EXPECT_EQ(names(), (std::vector<std::string>{"PLAY_GAME_SOUND/SND_BUTTON_CLICK"}));
    EXPECT_EQ(view->slider()->currentIndex(), 1);
}
