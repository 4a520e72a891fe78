/*
 * Loads whole pages of bombing pictures from a test server and checks the replay movie built from
 * them: which pictures make it in, how failed ones are dropped, for which list the movie is handed
 * out and which addresses are requested. A test passes a shared list to loadBombingImages and
 * treats the movie from getMovieVO as finished once PLAY_MOVIE_FROM_HALL_OF_FAME has been seen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/BombingAssetsProxy.h"
#include "games/model/ConfigProxy.h"
#include "games/model/MovieVO.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/SpotVO.h"
#include "platform/render/BitmapData.h"
#include "tests/games/model/GalleryFixture.h"

using games::AppConsts;
using games::BombingVO;
using games::T;
using Bombings = games::BombingAssetsProxy::Bombings;

namespace {

struct BombingAssetsProxyTest : ::testing::Test {
    testsupport::GalleryFixture world{"BombingAssetsProxyTest"};
    // Refers into world, which must therefore be declared first.
    games::BombingAssetsProxy& loader = *world.assets;

    void SetUp() override {
        world.loadTrain("s_bahn", 5);
        world.loadTrain("truck", 2);
    }
    // A server bombing whose paint layer the server holds, or, with missing, one it does not.
    std::shared_ptr<BombingVO> bombing(const std::string& spotId, bool missing = false) {
        // Missing ids count up from 9001, so two missing bombings in one test stay distinct.
        const std::string id =
            missing ? std::to_string(9000 + ++missingCount) : std::to_string(world.seed(true, spotId));
        return std::make_shared<BombingVO>(nlohmann::json{
            {"id", id}, {"spotId", spotId}, {"image", "/pictures/" + id + "/original/paint-1.png"}});
    }
    // Counts the loading boxes shown so far. A restarted batch shows its box again, so the count
    // tells how many restarts there were.
    std::size_t loadBoxes() const {
        std::size_t n = 0;
        for (const auto& text : world.messages())
            n += text == T::LOAD_BOMBING_IMAGES;
        return n;
    }
    int missingCount = 0;
};

TEST_F(BombingAssetsProxyTest, FailedPicturesRestartTheBatchWithoutThemAndDropOutOfTheReplay) {
    auto page = std::make_shared<Bombings>();
    // Even places use spot 1 and odd ones truck, so one picture of each spot fails: place 3 on
    // truck and place 8 on spot 1. Ten of the twelve are left for the movie.
    for (int i = 0; i < 12; ++i)
        page->push_back(bombing(i % 2 ? "truck" : "1", i == 3 || i == 8));
    loader.loadBombingImages(page);
    ASSERT_TRUE(world.waitFor(AppConsts::PLAY_MOVIE_FROM_HALL_OF_FAME));

    EXPECT_EQ(loadBoxes(), 3u);  // the first batch and two restarts
    bool progressShown = false;
    for (const auto& text : world.messages())
        progressShown = progressShown || text.find("It will take few moments ... 100% ") != std::string::npos;
    EXPECT_TRUE(progressShown);
    const auto movie = loader.getMovieVO();
    ASSERT_TRUE(movie);
    ASSERT_EQ(movie->spots.size(), 10u);
    // Ten spots give a limit of 3, while the single bombing of the next test gives 0.
    EXPECT_EQ(movie->maxVideos, 3);
    // Spot 1 is an alternative id and is replayed on s_bahn, so that is the id the movie's spot
    // carries.
    EXPECT_EQ(movie->spots[0]->id, "s_bahn");
    EXPECT_EQ(movie->spots[1]->id, "truck");
    for (const auto& spot : movie->spots) {
        ASSERT_TRUE(spot->bitmapData);
        EXPECT_FALSE(spot->bombingVO);
    }
    // The very list it loaded plays again from the playlist; an equal copy does not.
    EXPECT_EQ(loader.getMovieVO(page), movie);
    EXPECT_FALSE(loader.getMovieVO(std::make_shared<Bombings>(*page)));
}

TEST_F(BombingAssetsProxyTest, ASingleBombingPlaysEveryClipAndAnotherPageDropsThePictures) {
    auto one = std::make_shared<Bombings>(Bombings{bombing("truck")});
    loader.loadBombingImages(one);
    ASSERT_TRUE(world.waitFor(AppConsts::PLAY_MOVIE_FROM_HALL_OF_FAME));
    ASSERT_EQ(loader.getMovieVO()->spots.size(), 1u);
    EXPECT_EQ(loader.getMovieVO()->maxVideos, 0);
    const auto first = loader.getMovieVO();

    auto other = std::make_shared<Bombings>(Bombings{bombing("1"), bombing("1")});
    loader.loadBombingImages(other);
    // Checked right after the call: the loader already holds the two pictures of the new page and
    // no longer the one of the first.
    EXPECT_TRUE(loader.loader()->items().size() == 2u);
    EXPECT_FALSE(loader.getMovieVO(one));  // no longer the list of the last first-time load
    // While the new page loads, the playlist of the one before is not taken for it.
    EXPECT_FALSE(loader.getMovieVO(other));
    EXPECT_EQ(loader.getMovieVO(), first);
    // Waits for the second notification, because the one from the first load is still counted.
    ASSERT_TRUE(world.waitFor(AppConsts::PLAY_MOVIE_FROM_HALL_OF_FAME, 2));
    EXPECT_NE(loader.getMovieVO(), first);
    EXPECT_EQ(loader.getMovieVO(other)->spots.size(), 2u);
}

TEST_F(BombingAssetsProxyTest, AVersionIsAppendedToEveryPictureAddress) {
    // The version has to be in the configuration before the load, which puts it into the
    // addresses.
    world.config->setStartInfo(
        platform::StartInfo("app:/murovant", {{"version", "7"}}, platform::Edition::Android));
    auto b = bombing("1");
    auto withQuery = bombing("1");
    withQuery->image += "?size=1";
    loader.loadBombingImages(std::make_shared<Bombings>(Bombings{b, withQuery}));
    // The entries keep the order of the list, so items[0] belongs to b and items[1] to withQuery.
    const auto items = loader.loader()->items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].address, b->image + "?v=7");
    EXPECT_EQ(items[0].id, b->assetsId);
    EXPECT_EQ(items[0].weight, 10);
    EXPECT_EQ(items[1].address, withQuery->image + "?v=7");
    ASSERT_TRUE(world.waitFor(AppConsts::PLAY_MOVIE_FROM_HALL_OF_FAME));
    // Shows that the version also reaches the server, as the query field v.
    EXPECT_EQ(world.server.requests(server::ServerEndpoint::Picture).at(0).queryField("v"), "7");
}

}  // namespace
