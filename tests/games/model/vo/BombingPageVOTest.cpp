/*
 * Checks BombingPageVO in its two uses: as one page the server has already cut, with the numbers
 * taken from its JSON, and as a whole list that the object cuts into pages itself. It also covers
 * adding device bombings to such a list and stepping to neighbours. The helpers produce numbered
 * server entries and reduce bombings to their ids, so that order and content can be compared in
 * one line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/model/vo/BombingPageVO.h"
#include "games/model/vo/BombingVO.h"

using games::BombingPageVO;
using games::BombingVO;
using nlohmann::json;

namespace {

// Ids run from 1 to n. Odd entries get the given spot and even ones "truck", so three entries have
// the spots "1", "truck", "1".
json serverList(int n, const std::string& spotId = "1") {
    json list = json::array();
    for (int i = 1; i <= n; ++i)
        list.push_back({{"id", i}, {"spotId", i % 2 ? spotId : "truck"}, {"image", "a.png"}});
    return list;
}

std::vector<std::string> ids(const BombingPageVO::Bombings& bombings) {
    std::vector<std::string> out;
    for (const auto& b : bombings)
        out.push_back(b->id);
    return out;
}

// Fractions are cut, not rounded: 4.9 pages become 4. The count stays 0 because the JSON has none,
// and it is not worked out from the entries. Spot ids are listed per bombing, repeats included.
TEST(BombingPageVOTest, AServerPageReadsWholeNumbersAndFillsEveryBombing) {
    const BombingPageVO page(
        json{{"pages", 4.9}, {"page", 2}, {"pageCount", 3}, {"bombings", serverList(3)}});
    EXPECT_EQ(page.pages, 4);
    EXPECT_EQ(page.page, 2);
    EXPECT_EQ(page.count, 0);
    EXPECT_EQ(page.pageCount, 3);
    ASSERT_TRUE(page.bombings);
    EXPECT_EQ(ids(*page.bombings), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(page.bombings->front()->fromServer);
    EXPECT_EQ(page.getSpotIds(), (std::vector<std::string>{"1", "truck", "1"}));

    // Without a "bombings" entry there is no list at all, which differs from an empty one.
    EXPECT_FALSE(BombingPageVO(json{{"pages", 1}}).bombings);
    EXPECT_FALSE(BombingPageVO().bombings);
}

// 25 entries make pages of 12, 12 and 1, so page 2 begins with id 13 and page 3 holds only 25.
// Page numbers start at 1; 0 and 4 are outside and give an empty result.
TEST(BombingPageVOTest, AWholeListIsCutIntoPagesOfTwelve) {
    BombingPageVO list;
    list.hydrateBombingArray(serverList(25));
    EXPECT_EQ(list.page, 1);
    EXPECT_EQ(list.count, 25);
    EXPECT_EQ(list.pages, 3);
    EXPECT_EQ(ids(list.getPageBombings(2)).front(), "13");
    EXPECT_EQ(list.getPageBombings(2).size(), 12u);
    EXPECT_EQ(ids(list.getPageBombings(3)), std::vector<std::string>{"25"});
    EXPECT_TRUE(list.getPageBombings(4).empty());
    EXPECT_TRUE(list.getPageBombings(0).empty());

    list.hydrateBombingArray(json::array());
    EXPECT_EQ(list.pages, 0);
    EXPECT_EQ(list.count, 0);
}

TEST(BombingPageVOTest, AddedBombingsSkipIdsTheListHoldsAlsoAmongThemselves) {
    BombingPageVO list;
    list.hydrateBombingArray(serverList(12));
    // Set away from 1 so that the return to the first page after adding can be seen.
    list.page = 3;
    const auto device = [](const std::string& id) {
        auto b = std::make_shared<BombingVO>();
        b->id = id;
        return b;
    };
    // "5" is already in the list and the second "-2" repeats the first, so two of four are added:
    // 12 + 2 = 14, which needs 2 pages. The new ones follow at the end in the order given.
    list.addBombings({device("-2"), device("5"), device("-1"), device("-2")});
    EXPECT_EQ(list.count, 14);
    EXPECT_EQ(list.pages, 2);
    EXPECT_EQ(list.page, 1);
    EXPECT_EQ(ids(list.getPageBombings(2)), (std::vector<std::string>{"-2", "-1"}));
    EXPECT_TRUE(list.getBombingById("5")->fromServer);  // the server's record stays

    // Adding to an object that never had a list does not create one.
    BombingPageVO noList;
    noList.addBombings({device("1")});
    EXPECT_FALSE(noList.bombings);
    EXPECT_EQ(noList.count, 0);
}

// Neighbours are looked up by pointer, not by id or content. The first entry has no previous one
// and the last no next one; hasBombing(), in contrast, compares ids.
TEST(BombingPageVOTest, NeighboursAreFoundByIdentity) {
    BombingPageVO page(json{{"bombings", serverList(3)}});
    const auto& list = *page.bombings;
    page.setCurrentBombing(list[1]);
    EXPECT_EQ(page.getNextBombing(), list[2]);
    EXPECT_EQ(page.getPrevBombing(), list[0]);
    page.setCurrentBombing(list[2]);
    EXPECT_FALSE(page.hasNext());
    EXPECT_TRUE(page.hasPrev());
    page.setCurrentBombing(list[0]);
    EXPECT_FALSE(page.hasPrev());
    // An equal record that is not in the list has no neighbours.
    page.setCurrentBombing(std::make_shared<BombingVO>(*list[1]));
    EXPECT_FALSE(page.hasNext());
    EXPECT_FALSE(page.hasPrev());
    EXPECT_TRUE(page.hasBombing("2"));
    EXPECT_FALSE(page.hasBombing("4"));
}

}  // namespace
