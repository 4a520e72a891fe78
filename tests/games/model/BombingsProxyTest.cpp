/*
 * Exercises the gallery pages, the blackbook and the single replay of a bombing against a test
 * server whose answers can be replaced, delayed or held back. Loads are asynchronous: a test
 * prepares server and device bombings, calls a load method and waits for the notification that
 * ends it before reading the result. What the model hands out depends on bombingPage, which the
 * gallery and the blackbook share, so it has to be right before a page is read. A fault is queued
 * with failNext before the request it is meant for, and clearSeen starts the count of
 * notifications afresh.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/BombingsProxy.h"
#include "games/model/ConfigProxy.h"
#include "games/model/MovieVO.h"
#include "games/model/server/ServerRequest.h"
#include "games/model/vo/BombingPageVO.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/SpotVO.h"
#include "platform/net/LoopHttpClient.h"
#include "platform/render/BitmapData.h"
#include "tests/games/model/GalleryFixture.h"

using games::AppConsts;
using games::BombingVO;
using games::T;
using server::ServerEndpoint;
using testsupport::ServerFault;

namespace {

struct BombingsProxyTest : ::testing::Test {
    testsupport::GalleryFixture world{"BombingsProxyTest"};
    // Refers into world, so the two must keep this order.
    games::BombingsProxy& model = *world.bombings;

    // The ids of the blackbook page p.
    std::vector<std::string> blackbookIds(int p) {
        // The page stays set after the call, so a following getCurrentMyBombingPage reads page p
        // as well.
        model.bombingPage = p;
        std::vector<std::string> ids;
        // A page that does not exist comes back as null and gives an empty list.
        if (auto page = model.getCurrentMyBombingPage())
            for (const auto& b : *page->bombings)
                ids.push_back(b->id);
        return ids;
    }
    // Returns the ids in the order of seeding, oldest first, which is the reverse of the order in
    // which the server lists them.
    std::vector<std::string> seedMany(int n, bool published = false) {
        std::vector<std::string> ids;
        for (int i = 0; i < n; ++i)
            ids.push_back(std::to_string(world.seed(published)));
        return ids;
    }
};

TEST_F(BombingsProxyTest, AHallOfFamePageIsCachedUnderThePageAskedForWithItsLocalSpot) {
    // Fourteen bombings at twelve to a page leave two for page 2. The one on spot 1 is seeded
    // first and so is the oldest.
    for (int i = 0; i < 14; ++i)
        world.seed(true, i == 0 ? "1" : "truck");
    model.setGalleryType(AppConsts::GALLERY_LATEST);
    model.bombingPage = 2;
    model.loadBombings();
    ASSERT_TRUE(world.waitFor(AppConsts::HALL_OF_FAME_LOADED));

    const auto request = world.server.requests(ServerEndpoint::Gallery).at(0);
    EXPECT_EQ(request.queryField("page"), "2");
    EXPECT_EQ(request.queryField("num"), "12");
    EXPECT_EQ(request.queryField("type"), "latest");
    EXPECT_EQ(request.queryField("auth_token"), world.token);

    const auto page = model.getCurrentBombingPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->page, 2);
    EXPECT_EQ(page->pages, 2);
    EXPECT_EQ(page->count, 14);
    ASSERT_EQ(page->bombings->size(), 2u);
    // Newest first: the oldest, on the alternative id 1, comes last and stands in on s_bahn.
    const BombingVO& alternative = *page->bombings->back();
    EXPECT_EQ(alternative.spotId, "1");
    EXPECT_EQ(alternative.alternativeSpotId, "s_bahn");
    ASSERT_TRUE(alternative.imagePosition);
    EXPECT_EQ(alternative.imagePosition->width, 300);
    EXPECT_EQ(page->bombings->front()->alternativeSpotId, "");  // truck is a spot of its own

    // Page 1 was never loaded, so the cached page 2 must not be handed out for it.
    model.bombingPage = 1;
    EXPECT_FALSE(model.getCurrentBombingPage());
    model.bombingPage = 2;
    model.setGalleryType(AppConsts::GALLERY_LATEST);  // the same type still empties the cache
    EXPECT_EQ(model.bombingPage, 1);
    // The type change also reset the page to 1, so page 2 has to be chosen again to show that its
    // entry is gone.
    model.bombingPage = 2;
    EXPECT_FALSE(model.getCurrentBombingPage());
}

TEST_F(BombingsProxyTest, AnAnswerNamingAnotherPageIsKeptUnderThePageAskedFor) {
    const nlohmann::json answer = {{"pages", 5},
                                   {"page", 3},
                                   {"count", 50},
                                   {"pageCount", 1},
                                   {"bombings", {{{"id", 7}, {"spotId", "truck"}, {"image", "/a.png"}}}}};
    // Replaces the next gallery answer with one that names page 3, although page 2 is asked for.
    world.server.failNext(ServerEndpoint::Gallery, ServerFault::answer(200, answer.dump()));
    model.setGalleryType(AppConsts::GALLERY_BEST);
    model.bombingPage = 2;
    model.loadBombings();
    ASSERT_TRUE(world.waitFor(AppConsts::HALL_OF_FAME_LOADED));
    // bombingPage is still 2, so finding the page here shows that it is filed under 2, while its
    // own page field keeps the 3 from the answer.
    const auto page = model.getCurrentBombingPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->page, 3);
    EXPECT_EQ(page->pages, 5);
}

TEST_F(BombingsProxyTest, AHallOfFamePageThatFailsIsNotCachedAndShowsTheErrorBox) {
    // A page answer past the cap of a JSON answer fails as a connection error does.
    const std::string tooLong =
        "{\"bombings\": [], \"x\": \"" + std::string(games::ServerRequest::kMaxAnswerBytes, 'x') + "\"}";
    // The list covers a body that is not JSON, a JSON null, an error status, a good status without
    // a bombings list, and an answer that is too long.
    const ServerFault faults[] = {ServerFault::notJson(), ServerFault::jsonNull(),
                                  ServerFault::answer(500, "{}"), ServerFault::answer(200, "{\"page\": 1}"),
                                  ServerFault::answer(200, tooLong)};
    for (const auto& fault : faults) {
        // Cut to 40 characters, since the body of the last fault is larger than the answer cap.
        SCOPED_TRACE(fault.body.substr(0, 40));
        // Without this, the error box of the previous fault would satisfy the wait below at once.
        world.clearSeen();
        world.server.failNext(ServerEndpoint::Gallery, fault);
        model.setGalleryType(AppConsts::GALLERY_LATEST);
        model.loadBombings();
        ASSERT_TRUE(world.waitFor(AppConsts::SHOW_INFO_MESSEAGE));
        EXPECT_EQ(world.count(AppConsts::HALL_OF_FAME_LOADED), 0u);
        EXPECT_FALSE(model.getCurrentBombingPage());
        const auto box = world.lastBox();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->message, T::LOAD_BOMBING_IMAGES_ERROR);
        EXPECT_TRUE(box->multiline && box->closeOnClick && box->showOk);
        EXPECT_FALSE(box->showCancel);
        EXPECT_EQ(box->hideDelay, 0);
    }
}

TEST_F(BombingsProxyTest, AGalleryServerThatNeverAnswersEndsInTheErrorBoxAfterTheTimeOut) {
    world.server.failNext(ServerEndpoint::Gallery, ServerFault::held());
    model.setGalleryType(AppConsts::GALLERY_LATEST);
    model.loadBombings();
    // Lets the request reach the server before the clock is moved, so that the time-out is
    // measured on a request under way.
    ASSERT_TRUE(
        world.http->turnUntil([&] { return world.server.requests(ServerEndpoint::Gallery).size() == 1; }));
    // One millisecond short of the time-out there must be no box yet; the next millisecond brings
    // it.
    world.t.loop().advance(platform::LoopHttpClient::kDefaultRequestTimeoutMs - 1);
    EXPECT_EQ(world.count(AppConsts::SHOW_INFO_MESSEAGE), 0u);
    world.t.loop().advance(1);
    ASSERT_TRUE(world.waitFor(AppConsts::SHOW_INFO_MESSEAGE));
    ASSERT_TRUE(world.lastBox());
    EXPECT_EQ(world.lastBox()->message, T::LOAD_BOMBING_IMAGES_ERROR);
    EXPECT_TRUE(world.lastBox()->closeOnClick && world.lastBox()->showOk);
    // Lets go of the answer that was held, before the next load is made.
    world.server.releaseHeld();

    // The next load is answered as ever.
    model.loadBombings();
    ASSERT_TRUE(world.waitFor(AppConsts::HALL_OF_FAME_LOADED));
    EXPECT_TRUE(model.getCurrentBombingPage());
}

TEST_F(BombingsProxyTest, TheBlackbookMergesServerAndDeviceBombingsInPagesOfTwelve) {
    const std::vector<std::string> server = seedMany(30);
    // Newest first on the device: three copies of server bombings, five kept only there.
    for (const char* id :
         {"-5", server[3].c_str(), "-4", "-3", server[10].c_str(), "-2", server[29].c_str(), "-1"})
        world.serverProxy->device.push_back(world.deviceBombing(id));

    model.loadMyBombings();
    // At once, before the server answers: the device's bombings alone.
    ASSERT_EQ(blackbookIds(1).size(), 8u);
    // The count covers the device list alone: five bombings of its own and three copies of server
    // ones.
    EXPECT_EQ(model.getCurrentMyBombingPage()->count, 8);
    EXPECT_EQ(world.count(AppConsts::BLACKBOOK_LOADED), 0u);

    // From here on the server's answer is merged in, and the three copies fall together with their
    // server entries.
    ASSERT_TRUE(world.waitFor(AppConsts::BLACKBOOK_LOADED));
    EXPECT_EQ(world.server.requests(ServerEndpoint::MyBombings).at(0).queryField("auth_token"), world.token);
    std::vector<std::string> all;
    for (int p = 1; p <= 3; ++p) {
        const auto ids = blackbookIds(p);
        all.insert(all.end(), ids.begin(), ids.end());
        EXPECT_EQ(model.getCurrentMyBombingPage()->pages, 3);
        EXPECT_EQ(model.getCurrentMyBombingPage()->page, p);
    }
    // 30 from the server and 5 found only on the device make 35, which splits into 12, 12 and 11.
    EXPECT_EQ(blackbookIds(3).size(), 11u);
    EXPECT_TRUE(blackbookIds(4).empty());
    ASSERT_EQ(all.size(), 35u);
    // The server's own order (its list is newest first), then the device-only ones.
    std::vector<std::string> expected(server.rbegin(), server.rend());
    for (const char* id : {"-5", "-4", "-3", "-2", "-1"})
        expected.push_back(id);
    EXPECT_EQ(all, expected);
    model.bombingPage = 1;
    // The newest bombing comes from the server's list.
    EXPECT_TRUE(model.getCurrentMyBombingPage()->bombings->front()->fromServer);
}

TEST_F(BombingsProxyTest, OnlyTheFirstFiftyServerBombingsCountAndADeviceCopyBeyondThemStays) {
    // The server lists newest first: the oldest of 52 is its 52nd.
    const std::vector<std::string> server = seedMany(52);
    // One copy of the oldest server bombing, and the same device id twice to show that a duplicate
    // is listed once.
    world.serverProxy->device = {world.deviceBombing(server[0]), world.deviceBombing("-9"),
                                 world.deviceBombing("-9")};
    model.loadMyBombings();
    ASSERT_TRUE(world.waitFor(AppConsts::BLACKBOOK_LOADED));
    // The fifty newest are server[51] down to server[2]. Page 5 starts after 48 entries, so it
    // holds server[3] and server[2], then the device's server[0] and a single -9. server[1] is
    // past the fifty and has no device copy, so it appears nowhere.
    EXPECT_EQ(blackbookIds(5), (std::vector<std::string>{server[3], server[2], server[0], "-9"}));
    EXPECT_TRUE(model.getCurrentMyBombingPage()->bombings->at(1)->fromServer);
    // server[0] is known to the server too, but past the first fifty it is the device's copy that
    // is listed.
    EXPECT_FALSE(model.getCurrentMyBombingPage()->bombings->at(2)->fromServer);
}

TEST_F(BombingsProxyTest, AFailedOwnBombingsRequestGivesTheDeviceBombingsAlone) {
    // Pushed in the order -1 to -13, so -13 is the one left over for page 2.
    for (int i = 1; i <= 13; ++i)
        world.serverProxy->device.push_back(world.deviceBombing("-" + std::to_string(i)));
    for (const auto& fault : {ServerFault::answer(401, "{}"), ServerFault::notJson()}) {
        world.clearSeen();
        world.server.failNext(ServerEndpoint::MyBombings, fault);
        model.loadMyBombings();
        ASSERT_TRUE(world.waitFor(AppConsts::BLACKBOOK_LOADED));
        EXPECT_EQ(blackbookIds(1).size(), 12u);
        EXPECT_EQ(blackbookIds(2), std::vector<std::string>{"-13"});
        EXPECT_EQ(model.getCurrentMyBombingPage()->pages, 2);
        // Unlike a failed gallery page, this failure shows no box.
        EXPECT_TRUE(world.messages().empty());
    }
}

TEST_F(BombingsProxyTest, AReloadWithFewerPagesShowsTheLastPageLeft) {
    for (int i = 1; i <= 13; ++i)
        world.serverProxy->device.push_back(world.deviceBombing("-" + std::to_string(i)));
    model.loadMyBombings();
    ASSERT_TRUE(world.waitFor(AppConsts::BLACKBOOK_LOADED));
    model.bombingPage = 2;
    // Twelve bombings are left, which fill one page exactly, so page 2 no longer exists after the
    // reload.
    world.serverProxy->device.pop_back();
    model.loadMyBombings();
    // The first load's notification is still counted, so the second one is waited for.
    ASSERT_TRUE(world.waitFor(AppConsts::BLACKBOOK_LOADED, 2));
    EXPECT_EQ(model.bombingPage, 1);
    EXPECT_EQ(model.getCurrentMyBombingPage()->bombings->size(), 12u);
}

TEST_F(BombingsProxyTest, AReloadAfterADeleteAsksForTheListOnlyOnceTheDeleteIsAnswered) {
    const auto kept = seedMany(2);
    // The delete takes its time; asked for side by side, the list would still hold the bombing.
    world.server.failNext(ServerEndpoint::Delete, ServerFault::delay(200));
    games::BombingVO deleted;
    deleted.id = kept[0];
    deleted.fromServer = true;
    world.serverProxy->deleteBombing(deleted);
    // Both loads are made while the delete is still unanswered. The two requests counted below,
    // one delete and one list, show that the first load sends none of its own.
    model.loadMyBombings();
    model.loadMyBombings();  // only the newest load asks
    ASSERT_TRUE(world.waitFor(AppConsts::BLACKBOOK_LOADED));
    EXPECT_EQ(blackbookIds(1), std::vector<std::string>{kept[1]});
    const auto requests = world.server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].endpoint, ServerEndpoint::Delete);
    EXPECT_EQ(requests[1].endpoint, ServerEndpoint::MyBombings);

    // A failed delete lets the list come all the same.
    world.clearSeen();
    world.server.failNext(ServerEndpoint::Delete, ServerFault::answer(500, "{}"));
    // The bombing that survived the first round; as this delete fails, it has to be listed still.
    deleted.id = kept[1];
    world.serverProxy->deleteBombing(deleted);
    model.loadMyBombings();
    ASSERT_TRUE(world.waitFor(AppConsts::BLACKBOOK_LOADED));
    EXPECT_EQ(blackbookIds(1), std::vector<std::string>{kept[1]});
}

TEST_F(BombingsProxyTest, ASingleReplayLoadsThePaintLayerOnceAndPlaysItOnACopyOfItsSpot) {
    // The bombing lies on spot 1, which is replayed on s_bahn, so that is the train to load.
    world.loadTrain("s_bahn");
    const std::string id = std::to_string(world.seed(true, "1"));
    auto bombing = std::make_shared<BombingVO>(
        nlohmann::json{{"id", id}, {"spotId", "1"}, {"image", "/pictures/" + id + "/original/paint-1.png"}});

    model.prepareBombing(bombing);
    // The box is there as soon as the call returns, before the picture has arrived.
    EXPECT_EQ(world.messages(), std::vector<std::string>{T::LOAD_BOMBING_IMAGE});
    ASSERT_TRUE(world.waitFor(AppConsts::SHOW_MOVIE));
    // The box is hidden after the movie is announced, so this notification comes last.
    EXPECT_EQ(world.names().back(), AppConsts::HIDE_INFO_MESSEAGE);
    EXPECT_EQ(model.getCurrentBombing(), bombing);
    const auto movie = world.config->movieVO();
    ASSERT_TRUE(movie);
    ASSERT_EQ(movie->spots.size(), 1u);
    EXPECT_EQ(movie->maxVideos, 0);
    const auto& spot = *movie->spots[0];
    EXPECT_EQ(spot.id, "s_bahn");
    // Compares addresses: the paint layer is put on a copy, so the configured spot is not the one
    // the movie changes.
    EXPECT_NE(&spot, world.config->getSpotBySpotId("s_bahn").get());
    ASSERT_TRUE(spot.bitmapData);
    EXPECT_EQ(spot.bitmapData->width(), 200);
    EXPECT_TRUE(spot.bitmap);
    // The copy still points to the same train as the configured spot.
    EXPECT_EQ(spot.trainVO, world.config->getSpotBySpotId("s_bahn")->trainVO);

    // Loaded before in this run: at once, without a box or a request.
    world.clearSeen();
    // Taken before the second call, so that one more picture request would show as a difference.
    const auto pictureRequests = world.server.requests(ServerEndpoint::Picture).size();
    model.prepareBombing(bombing);
    // No wait comes before this check, so both notifications must have been sent within the call
    // itself.
    EXPECT_EQ(world.names(),
              (std::vector<std::string>{AppConsts::SHOW_MOVIE, AppConsts::HIDE_INFO_MESSEAGE}));
    EXPECT_EQ(world.server.requests(ServerEndpoint::Picture).size(), pictureRequests);
}

TEST_F(BombingsProxyTest, ASinglePictureThatFailsShowsTheErrorAndNoReplay) {
    world.loadTrain("s_bahn");
    // No bombing was seeded under this id, so the server has no picture to give for it.
    auto bombing = std::make_shared<BombingVO>(
        nlohmann::json{{"id", 404}, {"spotId", "s_bahn"}, {"image", "/pictures/404/original/paint-1.png"}});
    model.prepareBombing(bombing);
    // The first box is the loading box and the second is the error.
    ASSERT_TRUE(world.waitFor(AppConsts::SHOW_INFO_MESSEAGE, 2));
    EXPECT_EQ(world.messages().back(), T::LOAD_BOMBING_IMAGE_ERROR);
    EXPECT_TRUE(world.lastBox()->closeOnClick && world.lastBox()->showOk);
    EXPECT_FALSE(world.lastBox()->showCancel);
    EXPECT_EQ(world.count(AppConsts::SHOW_MOVIE), 0u);
    // The failed load must not leave a movie behind in the configuration.
    EXPECT_FALSE(world.config->movieVO());
}

}  // namespace
