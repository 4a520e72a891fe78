/*
 * Drives the gallery screen, in its blackbook and hall of fame modes, through its real mediator, a
 * hub and a test server. Tests either hand pages straight to the view or send an opening
 * notification and wait for the loaded one. Clicks go in as stage input at an element's centre,
 * and the results are read from the drawn children, the notifications seen, the config's view ids
 * and the server's request log. Fades run on the test clock, so tests advance it before they click
 * again or judge visibility.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "coreLib/view/ImageLoader.h"
#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/BombingsProxy.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/BombingPageVO.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/view/blackbook/BlackbookImage.h"
#include "games/view/blackbook/BlackbookMediator.h"
#include "games/view/blackbook/BlackbookView.h"
#include "games/view/blackbook/TabBarView.h"
#include "platform/assets/PictureLoader.h"
#include "platform/core/Create.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "tests/games/model/GalleryFixture.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestFonts.h"

using games::AppConsts;
using games::BlackbookImage;
using games::BombingPageVO;
using games::BombingVO;
using games::T;
using server::ServerEndpoint;

namespace {

struct BlackbookTest : ::testing::Test {
    testsupport::GalleryFixture world{"BlackbookTest"};
    // Bound to the fixture's hub, so world has to be declared, and thereby built, before it.
    platform::Facade& hub = *world.hub;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<games::BlackbookView> view;

    void SetUp() override {
        world.t.runtime().provide(testsupport::sharedTestFonts());
        // A failed load ends the set-up here, before the view and its mediator are built on the
        // package.
        ASSERT_TRUE(testsupport::loadContentPackage("assets/blackbook"));
        view = platform::create<games::BlackbookView>();
        stage->addChild(view);
        hub.registerMediator(platform::create<games::BlackbookMediator>(view));
    }

    std::shared_ptr<BombingVO> serverBombing(bool published = true) {
        return world.serverBombing("truck", published);
    }
    static std::shared_ptr<BombingPageVO> page(std::vector<std::shared_ptr<BombingVO>> bombings) {
        return testsupport::GalleryFixture::page(std::move(bombings));
    }

    // The result is dereferenced unchecked, here and in part(), so the name must exist in the
    // drawn art.
    platform::MovieClip& container() const { return *view->getChild<platform::MovieClip>("container"); }
    // Gives null when the child is of another class; an index must lie within the cells now shown.
    std::shared_ptr<BlackbookImage> cell(int i) const {
        return std::dynamic_pointer_cast<BlackbookImage>(container().getChildAt(i));
    }
    platform::DisplayObject& part(const char* name) const { return *view->getChildByName(name); }
    platform::DisplayObject& part(const BlackbookImage& c, const char* name) const {
        return *c.getChildByName(name);
    }
    std::string pageText() const { return view->getChild<platform::TextField>("pageTxt")->text(); }
    games::TabBarView& tabs() const { return *view->getChild<games::TabBarView>("tabBar"); }
    // The address the cell's picture loader was given.
    static std::shared_ptr<corelib::ImageLoader> loaderOf(const BlackbookImage& c) {
        return std::dynamic_pointer_cast<corelib::ImageLoader>(
            c.getChild<platform::MovieClip>("image")->getChildAt(0));
    }
    std::string pictureOf(const BlackbookImage& c) const {
        return std::dynamic_pointer_cast<platform::PictureLoader>(loaderOf(c)->getChildAt(0))->address();
    }
    // Bounds taken against nullptr are in stage coordinates, which is what the input expects. The
    // press goes through the stage instead of calling a handler, so the target must be shown and
    // reachable at its centre.
    void click(const platform::DisplayObject& target) {
        const platform::Rectangle r = target.getBounds(nullptr);
        stage->input().press(r.x + r.width / 2, r.y + r.height / 2);
        stage->input().release(r.x + r.width / 2, r.y + r.height / 2);
    }
};

TEST_F(BlackbookTest, APageOfFiveFillsTheGridFromTheTopLeftAndItsPicturesFadeIn) {
    std::vector<std::shared_ptr<BombingVO>> bombings;
    for (int i = 0; i < 5; ++i)
        bombings.push_back(serverBombing());
    // One bad address among good ones shows that a failed picture leaves its neighbours alone.
    bombings[2]->imageMixedSmall = world.server.url("/pictures/9999/small/mixed-1.png");  // fails
    // The other bombings keep their score, so the stars can be checked both shown and hidden.
    bombings[3]->rateScore = 12;
    view->setBlackbook(false);
    view->setBombings(page(bombings));
    world.t.advance(500);

    ASSERT_EQ(container().numChildren(), 5);
    for (int i = 0; i < 5; ++i) {
        // Four columns, 182 apart across and 106 down: cell 4 wraps to x = 0, y = 106. The
        // division is meant to be whole, 4 / 4 = 1.
        EXPECT_EQ(cell(i)->x(), (i % 4) * 182);
        EXPECT_EQ(cell(i)->y(), (i / 4) * 106);
        EXPECT_EQ(cell(i)->bombing(), bombings[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(part(*cell(i), "deleteBtn").visible());
        EXPECT_FALSE(part(*cell(i), "editBtn").visible());
    }
    EXPECT_EQ(pageText(), "Page 1 / 1");
    EXPECT_TRUE(part("playBtn").visible());
    EXPECT_FALSE(part("nextBtn").visible());
    EXPECT_FALSE(part("backBtn").visible());
    // Frame 2 is the hall of fame title; the blackbook shows frame 1 and hides the tabs.
    EXPECT_EQ(view->getChild<platform::MovieClip>("titleMc")->currentFrame(), 2);
    EXPECT_TRUE(tabs().visible());

    const auto location = cell(0)->getChild<platform::TextField>("locationTxt");
    EXPECT_EQ(location->text(), "writer<1>\n2014-03-07 09:05:00");
    EXPECT_FALSE(part(*cell(0), "stars").visible());
    EXPECT_TRUE(part(*cell(3), "stars").visible());
    EXPECT_EQ(
        cell(3)->getChild<platform::MovieClip>("stars")->getChild<platform::TextField>("countTxt")->text(),
        "12");

    // The small composites, stretched to the picture box; the one that fails stays empty.
    EXPECT_EQ(pictureOf(*cell(0)), bombings[0]->imageMixedSmall);
    // The four that load are shown; the one that fails was asked for.
    ASSERT_TRUE(world.http->turnUntil([&] {
        // Cell 2 is left out, since its picture never gets content and waiting for it would run
        // into the limit.
        for (int i : {0, 1, 3, 4})
            if (!loaderOf(*cell(i))->getContent()) return false;
        // The fifth request proves that the failing picture was really asked for, so its empty
        // cell below isn't just one that had not started.
        return world.server.requests(ServerEndpoint::Picture).size() >= 5;
    }));
    world.t.advance(500);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto& image = part(*cell(i), "image");
        // A loaded picture has faded in to alpha 1; the failed one stays at 0.
        EXPECT_EQ(image.alpha(), i == 2 ? 0 : 1);
        if (i != 2) {
            const auto& mask = part(*cell(i), "imageMask");
            // Measured in the cell's own coordinates, so the picture's stretch can be compared
            // directly with the mask's size.
            EXPECT_NEAR(image.getBounds(cell(i).get()).width, mask.width(), 0.01);
            EXPECT_NEAR(image.getBounds(cell(i).get()).height, mask.height(), 0.01);
        }
    }
}

TEST_F(BlackbookTest, WideStagesLoadTheMediumComposite) {
    auto bombing = serverBombing();
    // The two widths sit on both sides of the limit: 1000 still takes the small composite, 1024
    // the medium one.
    for (const int width : {1000, 1024}) {
        stage->setSize(width, 600);
        // The page is set again after the resize, because the composite is looked up from the
        // cells built for the new width.
        view->setBombings(page({bombing}));
        EXPECT_EQ(pictureOf(*cell(0)), width > 1000 ? bombing->imageMixedMedium : bombing->imageMixedSmall);
    }
    // A device bombing without a small composite takes the medium one.
    stage->setSize(800, 480);
    auto device = world.deviceBombing("-3");
    device->imageMixedMedium = "file:///none_medium.png";
    // At 800 wide the small composite would be the choice, so getting the medium address shows the
    // fallback.
    view->setBombings(page({device}));
    EXPECT_EQ(pictureOf(*cell(0)), "file:///none_medium.png");
}

TEST_F(BlackbookTest, TheBlackbookOffersEditOnlyForWhatIsNotPublishedOnTheServer) {
    world.serverProxy->device = {world.deviceBombing("-1")};
    hub.sendNotification(AppConsts::OPEN_BLACKBOOK);
    // Read right after sending: the notification is handled before sendNotification returns, so no
    // wait is needed.
    EXPECT_EQ(world.config->viewId(), AppConsts::VIEW_BLACKBOOK);
    EXPECT_EQ(world.config->beforeLastViewId(), AppConsts::VIEW_BLACKBOOK);
    view->setBombings(page({serverBombing(true), serverBombing(false), world.deviceBombing("-1")}));
    EXPECT_FALSE(tabs().visible());
    EXPECT_EQ(view->getChild<platform::MovieClip>("titleMc")->currentFrame(), 1);
    // The rows follow the page's order: published on the server, unpublished on the server, on the
    // device. Delete is offered for the three of them, edit for the last two.
    const bool expected[][2] = {{true, false}, {true, true}, {true, true}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(part(*cell(i), "deleteBtn").visible(), expected[i][0]) << i;
        EXPECT_EQ(part(*cell(i), "editBtn").visible(), expected[i][1]) << i;
    }
}

TEST_F(BlackbookTest, HallOfFamePagesStepByTheArrowsAndACellOpensTheDetail) {
    // Thirteen is one more than the twelve cells of a page, which gives a second page with a
    // single cell.
    for (int i = 0; i < 13; ++i)
        world.seed(true, "truck");
    hub.sendNotification(AppConsts::OPEN_HALL_OF_FAME, {}, AppConsts::GALLERY_LATEST);
    ASSERT_TRUE(world.waitFor(AppConsts::HALL_OF_FAME_LOADED));
    world.t.advance(500);
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(view->alpha(), 1);
    EXPECT_EQ(world.config->viewId(), AppConsts::VIEW_HALL_OF_FAME);
    EXPECT_EQ(pageText(), "Page 1 / 2");
    EXPECT_EQ(container().numChildren(), 12);
    EXPECT_TRUE(part("nextBtn").visible());
    EXPECT_FALSE(part("backBtn").visible());
    // Kept to compare by pointer later: going back must bring this very page object, not an equal
    // one.
    const auto first = view->getCurrentPage();

    click(part("nextBtn"));
    // Waits for the second loaded notification, as the first page has already sent one.
    ASSERT_TRUE(world.waitFor(AppConsts::HALL_OF_FAME_LOADED, 2));
    world.t.advance(500);
    EXPECT_EQ(pageText(), "Page 2 / 2");
    EXPECT_EQ(container().numChildren(), 1);
    EXPECT_FALSE(part("nextBtn").visible());
    EXPECT_TRUE(part("backBtn").visible());
    EXPECT_EQ(world.count(AppConsts::PLAY_GAME_SOUND), 1u);

    click(part("backBtn"));
    EXPECT_EQ(view->getCurrentPage(), first);  // from the cache, at once
    // Still two gallery requests, one for each page, after three page displays.
    EXPECT_EQ(world.server.requests(ServerEndpoint::Gallery).size(), 2u);
    // Lets the page change finish before a cell is clicked.
    world.t.advance(500);

    world.clearSeen();
    click(*cell(4));
    ASSERT_EQ(world.count(AppConsts::SHOW_BOMBING_DETAIL), 1u);
    // The notification carries the whole page, not the single bombing; the clicked one is marked
    // as the page's current bombing, so the detail can be told where to start.
    const auto* shown = world.seen.back().bodyAs<std::shared_ptr<BombingPageVO>>();
    ASSERT_TRUE(shown && *shown == first);
    EXPECT_EQ(first->getCurrentBombing(), cell(4)->bombing());
    EXPECT_FALSE(first->isBlackbook);
    EXPECT_EQ(world.config->viewId(), AppConsts::VIEW_BOMBING_DETAIL);
    EXPECT_EQ(world.config->beforeLastViewId(), AppConsts::VIEW_HALL_OF_FAME);
    // The click sound goes out before the notification that opens the detail.
    EXPECT_EQ(world.names().front(), AppConsts::PLAY_GAME_SOUND);

    // The play button replays the page held.
    world.clearSeen();
    click(part("playBtn"));
    ASSERT_EQ(world.count(AppConsts::PLAY_MOVIE_FROM_HALL_OF_FAME), 1u);
}

TEST_F(BlackbookTest, AfterATabWhosePageFailedThePlayButtonSendsNothingNotEvenItsSound) {
    world.seed();
    hub.sendNotification(AppConsts::OPEN_HALL_OF_FAME, {}, AppConsts::GALLERY_LATEST);
    ASSERT_TRUE(world.waitFor(AppConsts::HALL_OF_FAME_LOADED));
    world.t.advance(500);
    // Set before the click, since it applies to the next gallery request, the one the tab is about
    // to make.
    world.server.failNext(ServerEndpoint::Gallery, testsupport::ServerFault::answer(500, "{}"));
    click(*tabs().getChild<platform::MovieClip>("btnBest"));
    ASSERT_TRUE(world.waitFor(AppConsts::SHOW_INFO_MESSEAGE, 2));
    // The failed load leaves the view without a page although the old cells and the play button
    // remain, so a click there has nothing to play.
    EXPECT_FALSE(view->getCurrentPage());
    ASSERT_TRUE(part("playBtn").visible()) << "the cells shown before stay";
    world.clearSeen();
    click(part("playBtn"));
    // Even the sound must be missing, which tells that the page is checked before anything is
    // sent.
    EXPECT_TRUE(world.names().empty());
}

TEST_F(BlackbookTest, BlackbookPagesComeBackFromTheCacheWithoutARequest) {
    // Fourteen device bombings make two pages, 12 and 2.
    for (int i = 1; i <= 14; ++i)
        world.serverProxy->device.push_back(world.deviceBombing("-" + std::to_string(i)));
    hub.sendNotification(AppConsts::OPEN_BLACKBOOK);
    ASSERT_TRUE(world.waitFor(AppConsts::BLACKBOOK_LOADED));
    world.t.advance(500);
    click(part("nextBtn"));
    // Checked without a wait: the first load already brought what page 2 needs.
    EXPECT_EQ(pageText(), "Page 2 / 2");
    world.t.advance(500);
    click(part("backBtn"));
    EXPECT_EQ(pageText(), "Page 1 / 2");
    // The single request is the one made on opening; neither arrow adds another.
    EXPECT_EQ(world.server.requests(ServerEndpoint::MyBombings).size(), 1u);
    EXPECT_TRUE(cell(0)->bombing()->id == "-1");
}

TEST_F(BlackbookTest, TabsSelectTheirGalleryAndATabTappedTwiceLoadsTwice) {
    EXPECT_EQ(tabs().selectedTab(), AppConsts::GALLERY_LATEST);
    hub.sendNotification(AppConsts::OPEN_HALL_OF_FAME, {}, AppConsts::GALLERY_LATEST);
    ASSERT_TRUE(world.waitFor(AppConsts::HALL_OF_FAME_LOADED));
    world.t.advance(500);
    auto best = tabs().getChild<platform::MovieClip>("btnBest");
    click(*best);
    ASSERT_TRUE(world.waitFor(AppConsts::HALL_OF_FAME_LOADED, 2));
    // The second click hits the tab already selected and must load again all the same.
    click(*best);
    ASSERT_TRUE(world.waitFor(AppConsts::HALL_OF_FAME_LOADED, 3));
    const auto requests = world.server.requests(ServerEndpoint::Gallery);
    ASSERT_EQ(requests.size(), 3u);
    // Entry 0 belongs to the opening with the latest gallery, so the two tab clicks are entries 1
    // and 2.
    EXPECT_EQ(requests[1].queryField("type"), "best");
    EXPECT_EQ(requests[2].queryField("type"), "best");
    EXPECT_EQ(tabs().selectedTab(), AppConsts::GALLERY_BEST);
    for (const char* name : {"btnBest", "btnLatest", "btnRandom", "btnBotd", "btnBotw"})
        EXPECT_EQ(tabs().getChild<platform::MovieClip>(name)->currentFrame(),
                  std::string(name) == "btnBest" ? 2 : 1);
    // An unknown tab name is ignored and the selection stays.
    tabs().setTab("nosuch");
    EXPECT_EQ(tabs().selectedTab(), AppConsts::GALLERY_BEST);
    EXPECT_EQ(world.count(AppConsts::PLAY_GAME_SOUND), 0u);  // tabs make no click sound
}

TEST_F(BlackbookTest, ADeleteIsConfirmedFirstAndThenReloadsTheBlackbookWithoutAWaitBox) {
    auto bombing = serverBombing(false);
    hub.sendNotification(AppConsts::OPEN_BLACKBOOK);
    ASSERT_TRUE(world.waitFor(AppConsts::BLACKBOOK_LOADED));
    world.t.advance(500);
    ASSERT_EQ(container().numChildren(), 1);

    world.clearSeen();
    click(part(*cell(0), "deleteBtn"));
    // The button lies on the cell, whose own click opens the detail; a click on the button must
    // not do both.
    EXPECT_EQ(world.count(AppConsts::SHOW_BOMBING_DETAIL), 0u);
    const auto box = world.lastBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->message, T::BOMBING_DELETE_CHECK);
    EXPECT_TRUE(box->multiline && box->showOk && box->showCancel);
    EXPECT_FALSE(box->closeOnClick);
    // The box may come without a cancel function. If there is one it is run, and the comma makes
    // the condition true whatever it returns; no delete may follow from it.
    ASSERT_TRUE(box->cancelFunction == nullptr || (box->cancelFunction(), true));
    EXPECT_EQ(world.count(AppConsts::DELETE_BOMBING), 0u);

    // It was the only one: the reload finds none.
    world.server.failNext(ServerEndpoint::MyBombings, testsupport::ServerFault::answer(200, "[]"));
    // Copied now, because confirming reloads the page and the cell is gone by the time the id is
    // compared.
    const std::string deleted = cell(0)->bombing()->id;
    box->okFunction();
    ASSERT_EQ(world.count(AppConsts::DELETE_BOMBING), 1u);
    for (const auto& note : world.seen)
        if (note.name() == AppConsts::DELETE_BOMBING)
            EXPECT_EQ(note.bodyAs<std::shared_ptr<BombingVO>>()->get()->id, deleted);
    ASSERT_TRUE(world.waitFor(AppConsts::BLACKBOOK_LOADED));
    EXPECT_EQ(world.server.requests(ServerEndpoint::MyBombings).size(), 2u);
    // The exact list matters: a wait box during the reload would appear as a third message.
    EXPECT_EQ(world.messages(),
              (std::vector<std::string>{T::BOMBING_DELETE_CHECK, T::BLACKBOOK_NO_BOMBINGS}));
    // Nothing of the deleted bombing stays behind the notice.
    world.t.advance(500);
    EXPECT_EQ(container().numChildren(), 0);
    EXPECT_FALSE(part("playBtn").visible());
    EXPECT_EQ(pageText(), "Page 0 / 0");
    EXPECT_EQ(view->getCurrentPage(), nullptr);
}

TEST_F(BlackbookTest, EditFadesTheGalleryOutWithItsCellsAndClosingThePaintScreenBringsItBack) {
    auto bombing = serverBombing(false);
    hub.sendNotification(AppConsts::OPEN_BLACKBOOK);
    ASSERT_TRUE(world.waitFor(AppConsts::BLACKBOOK_LOADED));
    world.t.advance(500);
    click(part(*cell(0), "editBtn"));
    ASSERT_EQ(world.count(AppConsts::EDIT_BOMBING), 1u);
    // Time enough for the fade to end; the view is then hidden, but its cell is kept.
    world.t.advance(600);
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(container().numChildren(), 1);

    hub.sendNotification(AppConsts::CLOSE_PAINT_VIEW_AFTER_EDIT);
    EXPECT_EQ(world.config->viewId(), AppConsts::VIEW_BLACKBOOK);
    // Coming back loads the blackbook a second time instead of just showing the old cells.
    ASSERT_TRUE(world.waitFor(AppConsts::BLACKBOOK_LOADED, 2));
    world.t.advance(500);
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(container().numChildren(), 1);
}

TEST_F(BlackbookTest, AnEmptyBlackbookSaysSoAndTheMainMenuClearsTheScreen) {
    // The answer is a valid empty list with status 200, so this is the empty case and not the
    // failed one.
    world.server.failNext(ServerEndpoint::MyBombings, testsupport::ServerFault::answer(200, "[]"));
    hub.sendNotification(AppConsts::OPEN_BLACKBOOK);
    ASSERT_TRUE(world.waitFor(AppConsts::BLACKBOOK_LOADED));
    const auto box = world.lastBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->message, T::BLACKBOOK_NO_BOMBINGS);
    EXPECT_TRUE(box->closeOnClick && box->showOk);
    EXPECT_FALSE(box->showCancel || box->multiline);
    EXPECT_EQ(box->hideDelay, 3000);

    // Puts a cell on the screen, so that the clearing by the main menu has something to remove.
    view->setBombings(page({serverBombing()}));
    const auto held = view->getCurrentPage();
    hub.sendNotification(AppConsts::OPEN_MAIN_MENU);
    world.t.advance(600);
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(container().numChildren(), 0);
    EXPECT_EQ(pageText(), "Page 0 / 0");
    EXPECT_FALSE(part("playBtn").visible());
    // Leaving for the menu clears the display but not the page held, unlike the empty reload after
    // a delete, which leaves null.
    EXPECT_EQ(view->getCurrentPage(), held);
}

}  // namespace
