#include <gtest/gtest.h>

#include <vector>

#include "tests/journeys/Journey.h"

using journeys::Journey;

namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00C000;

}  // namespace

// The hall of fame in the default program: published bombings of the shipped spot, by its id and by
// the number the galleries ask for, with their pictures from the server; the tabs, the pages and the
// cache, a bombing's detail, rating as a guest and as a writer, the replay of one bombing and of a
// page whose one picture the server lost.
TEST(Journey, TheHallOfFame) {
    Journey journey("hall-of-fame");
    const auto anna = journey.addWriter("anna", "secret1");
    const auto zoe = journey.addWriter("zoe", "secret2");
    const auto bob = journey.addWriter("bob", "secret3");
    journey.addWriter("max", "secret4");
    std::vector<std::int64_t> annas;
    for (int i = 0; i < 13; ++i)
        annas.push_back(journey.addBombing(
            Journey::bombing("anna", i % 2 ? "1" : "wall_berlin", Journey::hoursAgo(13 - i), 0xFF0000FF)));
    // zoe's is the oldest (the last of the latest) and the best rated (the first of the best).
    const auto zoes =
        journey.addBombing(Journey::bombing("zoe", "wall_berlin", Journey::hoursAgo(30), 0x00C000FF));
    journey.addRating(zoes, bob);
    journey.addRating(zoes, anna);
    journey.losePaintLayer(annas.back());  // the newest: the first cell of the latest
    journey.start();

    ASSERT_TRUE(journey.play(R"(
wait 6000
click **.startMenu.bottomRightMc.hallOfFameBtn
wait 1500
expect **.blackbook shown
expect **.blackbook.titleMc frame 2
expect **.blackbook.tabBar.btnLatest frame 2
expect **.blackbook.pageTxt text Page 1 / 2
expect **.blackbook.container.* count 12
expect **.blackbook.container.* picture
expect **.blackbook.container.cell1.locationTxt contains anna
screenshot {dir}/latest.png
# The next page is asked for; the way back comes from the cache.
click **.blackbook.nextBtn
wait 1500
expect **.blackbook.pageTxt text Page 2 / 2
expect **.blackbook.container.* count 2
expect **.blackbook.container.* picture
expect **.blackbook.container.cell2.locationTxt contains zoe
click **.blackbook.backBtn
wait 1000
expect **.blackbook.pageTxt text Page 1 / 2
expect **.blackbook.container.* count 12
# The best: zoe's two ratings first.
click **.blackbook.tabBar.btnBest
wait 1500
expect **.blackbook.tabBar.btnBest frame 2
expect **.blackbook.tabBar.btnLatest frame 1
expect **.blackbook.container.cell1.locationTxt contains zoe
expect **.blackbook.container.cell1.stars.countTxt text 2
expect **.blackbook.container.cell1 picture
# Its detail, with its picture; a guest may not rate.
click **.blackbook.container.cell1
wait 1500
expect **.showBombing shown
expect **.showBombing.titleMc.userTxt text 2     zoe
expect **.showBombing.pictureLayer picture
expect **.showBombing.bottomMc.prevBtn hidden
expect **.showBombing.bottomMc.nextBtn shown
screenshot {dir}/detail.png
click **.showBombing.bottomMc.rateBtn
wait 1200
expect **.info.infoBox.messageTxt text Rate Bombing\nRegister or login to rate bombings.
click **.info.infoBox.okBtn
wait 700
# Sharing opens the social network's share page for the bombing's page on the website.
click **.showBombing.bottomMc.shareBtn
# The replay of this bombing, and back to its detail.
click **.showBombing.bottomMc.playBtn
wait 3000
expect **.videoPlayer shown
screenshot {dir}/single-replay.png
click **.applicationBar.topLeftMc.backBtn
wait 1000
expect **.videoPlayer hidden
expect **.showBombing shown
click **.applicationBar.topLeftMc.backBtn
wait 1000
expect **.showBombing hidden
expect **.blackbook shown
# The replay of the latest page: the picture the server lost drops out, the rest plays.
click **.blackbook.tabBar.btnLatest
wait 1500
click **.blackbook.playBtn
wait 3000
expect **.videoPlayer shown
screenshot {dir}/page-replay.png
)"));
    EXPECT_GT(journey.pixelsLike("latest.png", Journey::kWallBlue, 10), 12 * 2000)
        << "every cell shows its composite";
    EXPECT_GT(journey.pixelsLike("single-replay.png", kGreen, 60), 5000) << "zoe's bombing on the wall";
    EXPECT_GT(journey.pixelsLike("page-replay.png", kRed, 60), 5000) << "anna's bombings on the wall";

    // Every gallery page asked for the shipped form of the address; the way back was the cache's.
    const auto pages = journey.requests("GET", "/api/v2/bombings.json");
    ASSERT_EQ(pages.size(), 4u);
    const std::string spots = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27";
    for (const auto& page : pages) {
        EXPECT_EQ(page["query"]["spot_ids"], spots);
        EXPECT_EQ(page["query"]["num"], "12");
        EXPECT_EQ(page["query"]["auth_token"], "null");
    }
    EXPECT_EQ(pages[1]["query"]["page"], "2");
    EXPECT_EQ(pages[2]["query"]["type"], "best");
    EXPECT_EQ(pages[3]["query"]["type"], "latest");
    // The lost picture was asked for once, then left out of the page's replay.
    const std::string lost = "/pictures/" + std::to_string(annas.back()) + "/original/paint-1.png";
    EXPECT_EQ(journey.requests("GET", lost).size(), 1u);
    EXPECT_TRUE(journey.requests("POST", "/api/v2/rate").empty());
    const std::string page = journey.serverUrl() + "/bombings/" + std::to_string(zoes);
    EXPECT_EQ(journey.openedAddresses(),
              std::vector<std::string>{"https://www.facebook.com/sharer/sharer.php?u=" + page});
    EXPECT_EQ(journey.statusOf(page), 200);
    EXPECT_EQ(journey.statusOf(journey.serverUrl() + "/writer/" + std::to_string(zoe)), 200);

    // A writer's rating counts, once.
    ASSERT_TRUE(journey.play("wait 6000\n" + Journey::logIn("max", "secret4") + R"(
click **.startMenu.bottomRightMc.hallOfFameBtn
wait 1500
click **.blackbook.tabBar.btnBest
wait 1500
click **.blackbook.container.cell1
wait 1500
expect **.showBombing.titleMc.userTxt text 2     zoe
click **.showBombing.bottomMc.rateBtn
wait 500
expect **.showBombing.titleMc.userTxt text 3     zoe
screenshot {dir}/rated.png
)"));
    const auto ratings = journey.requests("POST", "/api/v2/rate");
    ASSERT_EQ(ratings.size(), 1u);
    EXPECT_EQ(ratings[0]["fields"]["id"], std::to_string(zoes));
    EXPECT_EQ(ratings[0]["fields"]["auth_token"], "<secret>");

    // On a wide screen the cells show the medium composites.
    const auto small = "/pictures/" + std::to_string(annas[5]) + "/small/mixed-1.png";
    const auto medium = "/pictures/" + std::to_string(annas[5]) + "/medium/mixed-1.png";
    EXPECT_TRUE(journey.requests("GET", medium).empty());
    const auto smallBefore = journey.requests("GET", small).size();
    Journey::Run wide;
    wide.width = 1920;
    wide.height = 1080;
    ASSERT_TRUE(journey.play(R"(
wait 6000
screenshot {dir}/menu-1920.png
click **.startMenu.bottomRightMc.hallOfFameBtn
wait 1500
expect **.blackbook.container.* count 12
expect **.blackbook.container.* picture
screenshot {dir}/latest-1920.png
click **.blackbook.container.cell1
wait 1500
expect **.showBombing.pictureLayer picture
screenshot {dir}/detail-1920.png
)",
                             wide));
    EXPECT_EQ(journey.requests("GET", medium).size(), 1u);
    EXPECT_EQ(journey.requests("GET", small).size(), smallBefore);
}
