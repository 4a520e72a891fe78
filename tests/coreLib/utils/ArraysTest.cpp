/*
 * Checks the list helpers: membership, the mapping from a random fraction to a slot, and the
 * shuffle that uses it. The shuffles run inside a test runtime, whose fixed seed keeps the counted
 * result the same on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "coreLib/utils/Arrays.h"
#include "tests/support/TestRuntime.h"

using corelib::Arrays;

TEST(Arrays, ContainsComparesWithoutConversion) {
    const std::vector<std::string> ids{"wall_berlin", "train_1"};
    EXPECT_TRUE(Arrays::contains(ids, "train_1"));
    EXPECT_FALSE(Arrays::contains(ids, "Train_1"));
    EXPECT_FALSE(Arrays::contains(std::vector<std::string>{}, ""));
    auto a = std::make_shared<int>(1);
    const std::vector<std::shared_ptr<int>> clips{a};
    EXPECT_TRUE(Arrays::contains(clips, a));
    EXPECT_FALSE(Arrays::contains(clips, std::make_shared<int>(1))) << "identity, not an equal value";
}

// The slot is r times (n - 1), rounded with halves going up: 0.25 of 3 gives 0.5 and so slot 1,
// and 0.15 of 11 gives 1.5 and so slot 2.
TEST(Arrays, SlotIsNearestToRTimesLastIndexWithHalvesUp) {
    const struct {
        double r;
        std::size_t n, slot;
    } cases[] = {
        {0, 3, 0},     {0.2499, 3, 0}, {0.25, 3, 1}, {0.7499, 3, 1}, {0.75, 3, 2}, {0.999, 3, 2},
        {0.999, 1, 0}, {0, 1, 0},      {0.5, 2, 1},  {0.4999, 2, 0}, {0.1, 11, 1}, {0.15, 11, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Arrays::slotFor(c.r, c.n), c.slot) << c.r << " of " << c.n;
}

TEST(Arrays, ShuffleMovesEverythingIntoANewList) {
    testsupport::TestRuntime t;
    std::vector<std::string> empty;
    EXPECT_TRUE(Arrays::shuffle(empty).empty());

    std::vector<std::unique_ptr<int>> list;
    for (int i = 0; i < 8; ++i)
        list.push_back(std::make_unique<int>(i));
    // Elements that cannot be copied prove that the shuffle moves them.
    const auto shuffled = Arrays::shuffle(list);
    EXPECT_TRUE(list.empty()) << "the argument is left empty";
    std::vector<int> values;
    for (const auto& p : shuffled)
        values.push_back(*p);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(Arrays, ShuffleDrawsEndSlotsHalfAsOften) {
    testsupport::TestRuntime t;
    int firstPicks[3] = {0, 0, 0};
    const int runs = 40000;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> list{0, 1, 2};
        ++firstPicks[Arrays::shuffle(list).front()];
    }
    // 1/4, 1/2, 1/4 with the fixed seed; a uniform pick would give a third each.
    EXPECT_NEAR(firstPicks[0], runs / 4, runs / 100);
    // With three items, only r from 0.25 up to 0.75 picks the middle. The tolerance is 400, while
    // a uniform pick would give about 13333.
    EXPECT_NEAR(firstPicks[1], runs / 2, runs / 100);
    EXPECT_NEAR(firstPicks[2], runs / 4, runs / 100);
}
