/*
 * Follows the blackbook, the gallery and the replays from the opening notification to the loaded
 * page or the finished movie. The fixture world supplies the hub, the test server, a clock the
 * test advances and a record of what was sent. Loading runs in stages: a command shows a message,
 * asks for trains or pictures, and is sent again as the follow-up once they are there. That second
 * notification has no body, so the proxies must remember the bombing or page in the meantime.
 * Request counts show whether a page came from the cache or the server.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/BombingAssetsProxy.h"
#include "games/model/BombingsProxy.h"
#include "games/model/ConfigProxy.h"
#include "games/model/MovieVO.h"
#include "games/model/vo/BombingPageVO.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/SpotVO.h"
#include "tests/games/model/GalleryFixture.h"

using games::AppConsts;
using games::BombingPageVO;
using games::BombingVO;
using games::T;
using server::ServerEndpoint;

namespace {

struct GalleryCommandsTest : ::testing::Test {
    testsupport::GalleryFixture world{"GalleryCommandsTest"};
    // Refers into world and must therefore be declared after it, as members are initialized in
    // order of declaration.
    platform::Facade& hub = *world.hub;

    std::size_t requests(ServerEndpoint endpoint) const { return world.server.requests(endpoint).size(); }
    std::shared_ptr<BombingVO> serverBombing(const std::string& spotId) {
        return world.serverBombing(spotId);
    }
    static std::shared_ptr<BombingPageVO> page(std::vector<std::shared_ptr<BombingVO>> bombings) {
        return testsupport::GalleryFixture::page(std::move(bombings));
    }
    // The last "loadTrains": its ids and its follow-up.
    std::pair<std::vector<std::string>, std::string> lastLoadTrains() const {
        // Searches from the newest entry backwards. If no such notification was sent, the result
        // is an empty list with an empty follow-up, and a body of another type also gives an empty
        // list.
        for (auto it = world.seen.rbegin(); it != world.seen.rend(); ++it)
            if (it->name() == AppConsts::LOAD_TRAINS) {
                const auto* ids = it->bodyAs<std::vector<std::string>>();
                return {ids ? *ids : std::vector<std::string>{}, it->type()};
            }
        return {};
    }
};

TEST_F(GalleryCommandsTest, TheBlackbookFromTheMenuAlwaysReloadsAndAnArrowShowsOnlyCachedPages) {
    // Thirteen bombings fill more than one page but not three, so page 2 can be shown from the
    // cache while page 3 is not there.
    for (int i = 1; i <= 13; ++i)
        world.serverProxy->device.push_back(world.deviceBombing("-" + std::to_string(i)));
    // Left over from earlier paging, as it were; opening from the menu must go back to page 1.
    world.bombings->bombingPage = 3;
    hub.sendNotification(AppConsts::OPEN_BLACKBOOK);
    EXPECT_EQ(world.bombings->bombingPage, 1);
    EXPECT_EQ(world.messages(), std::vector<std::string>{T::LOAD_BOMBING_IMAGES});
    ASSERT_TRUE(world.waitFor(AppConsts::BLACKBOOK_LOADED));
    // Opened from the menu again, the blackbook asks the server a second time although the pages
    // are cached.
    hub.sendNotification(AppConsts::OPEN_BLACKBOOK);
    ASSERT_TRUE(world.waitFor(AppConsts::BLACKBOOK_LOADED, 2));
    EXPECT_EQ(requests(ServerEndpoint::MyBombings), 2u);

    world.clearSeen();
    // A number in the body means paging. The page is announced within the same call, without a
    // loading message or a request.
    hub.sendNotification(AppConsts::OPEN_BLACKBOOK, 2);
    EXPECT_EQ(world.names(),
              (std::vector<std::string>{AppConsts::OPEN_BLACKBOOK, AppConsts::BLACKBOOK_LOADED}));
    EXPECT_EQ(world.bombings->getCurrentMyBombingPage()->page, 2);
    world.clearSeen();
    hub.sendNotification(AppConsts::OPEN_BLACKBOOK, 3);  // not cached: nothing at all
    EXPECT_EQ(world.names(), std::vector<std::string>{AppConsts::OPEN_BLACKBOOK});
    EXPECT_EQ(requests(ServerEndpoint::MyBombings), 2u);
}

TEST_F(GalleryCommandsTest, AGalleryTypeLoadsAfreshWhilePagingReusesTheCache) {
    for (int i = 0; i < 13; ++i)
        world.seed(true, "truck");
    // The gallery type travels as the notification's type with an empty body, whereas paging below
    // sends a page number and no type.
    hub.sendNotification(AppConsts::OPEN_HALL_OF_FAME, {}, AppConsts::GALLERY_LATEST);
    EXPECT_EQ(world.messages(), std::vector<std::string>{T::LOAD_BOMBING_IMAGES});
    ASSERT_TRUE(world.waitFor(AppConsts::HALL_OF_FAME_LOADED));
    hub.sendNotification(AppConsts::OPEN_HALL_OF_FAME, {}, AppConsts::GALLERY_LATEST);
    ASSERT_TRUE(world.waitFor(AppConsts::HALL_OF_FAME_LOADED, 2));
    EXPECT_EQ(requests(ServerEndpoint::Gallery), 2u);

    // Page 2 has not been loaded yet, so this is the third request. It still asks for "latest",
    // which shows that the type chosen earlier is remembered.
    hub.sendNotification(AppConsts::OPEN_HALL_OF_FAME, 2);
    ASSERT_TRUE(world.waitFor(AppConsts::HALL_OF_FAME_LOADED, 3));
    EXPECT_EQ(world.server.requests(ServerEndpoint::Gallery).back().queryField("page"), "2");
    EXPECT_EQ(world.server.requests(ServerEndpoint::Gallery).back().queryField("type"), "latest");

    world.clearSeen();
    // Page 1 is cached from the first load, so it appears at once and the count stays at three.
    hub.sendNotification(AppConsts::OPEN_HALL_OF_FAME, 1);
    EXPECT_EQ(world.names(),
              (std::vector<std::string>{AppConsts::OPEN_HALL_OF_FAME, AppConsts::HALL_OF_FAME_LOADED}));
    EXPECT_EQ(world.bombings->getCurrentBombingPage()->page, 1);
    EXPECT_EQ(requests(ServerEndpoint::Gallery), 3u);
}

TEST_F(GalleryCommandsTest, OneBombingWaitsForItsSpotsTrainAndPlaysOnTheFallbackSpot) {
    auto bombing = serverBombing("no_such_spot");
    hub.sendNotification(AppConsts::SHOW_BOMBING, bombing);
    EXPECT_EQ(world.bombings->getCurrentBombing(), bombing);
    EXPECT_EQ(world.messages(), std::vector<std::string>{T::LOAD_TRAIN});
    // The train request follows the message after a delay of 1000 on the test's clock: at 999
    // nothing has been sent, and one step later it is.
    world.t.advance(999);
    EXPECT_EQ(world.count(AppConsts::LOAD_TRAINS), 0u);
    world.t.advance(1);
    // The unknown spot is replaced by "wall_berlin", and the type names the notification to send
    // once the train is loaded.
    EXPECT_EQ(lastLoadTrains(),
              std::make_pair(std::vector<std::string>{"wall_berlin"}, std::string("SHOW_BOMBING")));

    // The train loader's follow-up comes without a body: the same bombing plays.
    world.loadTrain("wall_berlin");
    hub.sendNotification(AppConsts::SHOW_BOMBING);
    ASSERT_TRUE(world.waitFor(AppConsts::SHOW_MOVIE));
    ASSERT_EQ(world.config->movieVO()->spots.size(), 1u);
    EXPECT_EQ(world.config->movieVO()->spots[0]->id, "wall_berlin");
}

TEST_F(GalleryCommandsTest, APageWaitsForItsTrainsThenItsPicturesAndPlaysAgainAtOnce) {
    const auto shown = page({serverBombing("1"), serverBombing("truck"), serverBombing("s_bahn")});
    hub.sendNotification(AppConsts::PLAY_MOVIE_FROM_HALL_OF_FAME, shown);
    EXPECT_EQ(world.assets->bombingPage, shown);
    EXPECT_EQ(world.messages(), std::vector<std::string>{T::LOAD_TRAINS});
    world.t.advance(1000);
    // One id per bombing in page order, with repeats kept: the spot "1" resolves to "s_bahn",
    // which therefore appears twice.
    EXPECT_EQ(lastLoadTrains(), std::make_pair(std::vector<std::string>{"s_bahn", "truck", "s_bahn"},
                                               std::string("playMovieFromHallOfFame")));

    // Two trains are enough for the three bombings, since two of them share one.
    world.loadTrain("s_bahn");
    world.loadTrain("truck");
    world.clearSeen();
    hub.sendNotification(AppConsts::PLAY_MOVIE_FROM_HALL_OF_FAME);
    EXPECT_EQ(world.messages(), std::vector<std::string>{T::LOAD_BOMBING_IMAGES});
    ASSERT_TRUE(world.waitFor(AppConsts::SHOW_MOVIE));
    // Read from the last recorded entry, so SHOW_MOVIE has to be the final notification of the
    // sequence.
    const auto* movie = world.seen.back().bodyAs<std::shared_ptr<games::MovieVO>>();
    ASSERT_TRUE(movie && *movie);
    EXPECT_EQ((*movie)->spots.size(), 3u);
    EXPECT_EQ(world.config->movieVO(), *movie);

    // The same page object again: no box, no loading.
    world.clearSeen();
    // Taken before the replay, so that an unchanged count afterwards proves that no picture was
    // fetched again.
    const std::size_t pictures = requests(ServerEndpoint::Picture);
    hub.sendNotification(AppConsts::PLAY_MOVIE_FROM_HALL_OF_FAME, shown);
    EXPECT_EQ(world.names(),
              (std::vector<std::string>{AppConsts::PLAY_MOVIE_FROM_HALL_OF_FAME,
                                        AppConsts::HIDE_INFO_MESSEAGE, AppConsts::SHOW_MOVIE}));
    EXPECT_EQ(requests(ServerEndpoint::Picture), pictures);
}

TEST_F(GalleryCommandsTest, APageWhosePicturesAllFailShowsTheErrorInsteadOfAnEmptyReplay) {
    // With the train already loaded, the missing picture is the only thing that can go wrong.
    world.loadTrain("truck");
    auto missing = std::make_shared<BombingVO>(
        nlohmann::json{{"id", 9001}, {"spotId", "truck"}, {"image", "/pictures/9001/original/paint-1.png"}});
    hub.sendNotification(AppConsts::PLAY_MOVIE_FROM_HALL_OF_FAME, page({missing}));
    // The first of the two is the test's own notification. The second is the follow-up after the
    // pictures have been tried, and only then can the absence of a movie be judged.
    ASSERT_TRUE(world.waitFor(AppConsts::PLAY_MOVIE_FROM_HALL_OF_FAME, 2));
    EXPECT_EQ(world.count(AppConsts::SHOW_MOVIE), 0u);
    EXPECT_EQ(world.messages().back(), T::LOAD_BOMBING_IMAGE_ERROR);
}

}  // namespace
