#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "games/model/MovieVO.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/model/vo/TrainVO.h"
#include "platform/display/MovieClip.h"
#include "platform/render/BitmapData.h"
#include "tests/support/TestRuntime.h"

using games::MovieItemVO;
using games::MovieVO;
using games::SpotVO;
using games::TrainVO;
using platform::MovieClip;

namespace {

std::shared_ptr<SpotVO> spot(const std::string& id, int clips) {
    auto s = std::make_shared<SpotVO>();
    s->id = id;
    s->yPos = 30;
    s->bitmapData = std::make_shared<platform::BitmapData>(4, 4);
    s->trainVO = std::make_shared<TrainVO>();
    for (int i = 0; i < clips; ++i) {
        auto c = std::make_shared<MovieClip>();
        c->setName(id + "_" + std::to_string(i + 1));
        s->trainVO->addMovie(c);
    }
    return s;
}

bool holds(const TrainVO& train, const std::shared_ptr<MovieClip>& clip) {
    for (const auto& c : train.getMovies())
        if (c == clip) return true;
    return false;
}

// The entries that n steps come from, by their spot's id; every step is checked to carry its entry's
// picture and offset and one of its clips, and the clips of one turn to differ.
std::vector<std::string> play(MovieVO& movie, int n) {
    std::vector<std::string> entries;
    std::set<MovieClip*> turn;
    for (int i = 0; i < n; ++i) {
        const auto item = movie.getNext();
        if (!item) {
            ADD_FAILURE() << "no step " << i;
            break;
        }
        const auto& current = movie.currentSpot;
        EXPECT_EQ(item->bitmapData, current->bitmapData);
        EXPECT_EQ(item->yPos, 30);
        EXPECT_TRUE(holds(*current->trainVO, item->movie)) << "step " << i;
        EXPECT_EQ(item->movie, current->trainVO->getMovies()[static_cast<std::size_t>(movie.currentMovieId)]);
        if (movie.currentMovieId == 0) turn.clear();
        EXPECT_TRUE(turn.insert(item->movie.get()).second) << "a clip twice in one turn, step " << i;
        entries.push_back(current->id);
    }
    return entries;
}

using Ids = std::vector<std::string>;

// Shuffles draw from the run's random source.
struct MovieVOTest : ::testing::Test {
    testsupport::TestRuntime t;
};

}  // namespace

TEST_F(MovieVOTest, StartsAtTheFirstEntryBeforeItsFirstClip) {
    MovieVO movie({spot("a", 2), spot("b", 2)});
    EXPECT_EQ(movie.currentSpotId, 0);
    EXPECT_EQ(movie.currentSpot, movie.spots[0]);
    EXPECT_EQ(movie.currentMovieId, -1);
    EXPECT_EQ(movie.maxVideos, 0);
    ASSERT_TRUE(movie.getNext());
    EXPECT_EQ(movie.currentMovieId, 0);
    EXPECT_EQ(movie.currentSpotId, 0);
}

TEST_F(MovieVOTest, CyclesThroughItsEntriesWithinTheLimit) {
    struct Case {
        std::vector<int> clips;
        int maxVideos;
        Ids expected;
    };
    const std::vector<Case> cases = {
        // One entry wraps onto itself, reshuffled, without end.
        {{4}, 0, Ids(12, "s0")},
        {{4, 2}, 0, {"s0", "s0", "s0", "s0", "s1", "s1", "s0", "s0", "s0", "s0", "s1"}},
        // The limit counts per entry; a shorter entry plays all it has.
        {{4, 2, 3}, 3, {"s0", "s0", "s0", "s1", "s1", "s2", "s2", "s2", "s0", "s0", "s0", "s1"}},
        {{5}, 3, Ids(9, "s0")},
        // A limit above every entry's length plays them all.
        {{2, 3}, 7, {"s0", "s0", "s1", "s1", "s1", "s0", "s0"}},
        // An entry without clips is passed over.
        {{2, 0, 1}, 0, {"s0", "s0", "s2", "s0", "s0", "s2"}},
        {{0, 1}, 0, {"s1", "s1", "s1"}},
    };
    for (const Case& c : cases) {
        MovieVO::Spots spots;
        for (std::size_t i = 0; i < c.clips.size(); ++i)
            spots.push_back(spot("s" + std::to_string(i), c.clips[i]));
        MovieVO movie(spots, MovieVO::MODE_NORMAL, c.maxVideos);
        EXPECT_EQ(play(movie, static_cast<int>(c.expected.size())), c.expected)
            << "clips " << c.clips.size() << ", maximum " << c.maxVideos;
    }
}

TEST_F(MovieVOTest, FiveClipsWithAMaximumOfThreeShowThreeEachTurnAndTheShuffleChoosesWhich) {
    MovieVO movie({spot("s", 5)}, MovieVO::MODE_NORMAL, 3);
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i)
        seen.insert(movie.getNext()->movie->name());
    // Without the reshuffle at each turn the same three would come back forever.
    EXPECT_EQ(seen.size(), 5U);
}

TEST_F(MovieVOTest, CopiesOfOneSpotShareItsClipListAndReshuffleItAtEachTurn) {
    const auto original = spot("s", 4);
    auto first = original->clone();
    auto second = original->clone();
    first->bitmapData = std::make_shared<platform::BitmapData>(2, 2);
    second->bitmapData = std::make_shared<platform::BitmapData>(3, 3);
    MovieVO movie({first, second});

    std::vector<std::vector<MovieClip*>> turns;
    for (int i = 0; i < 40; ++i) {
        const auto item = movie.getNext();
        EXPECT_EQ(item->bitmapData, (i / 4) % 2 == 0 ? first->bitmapData : second->bitmapData);
        EXPECT_EQ(item->movie, original->trainVO->getMovies()[static_cast<std::size_t>(i % 4)]);
        if (i % 4 == 0) turns.emplace_back();
        turns.back().push_back(item->movie.get());
    }
    // Without a reshuffle at each turn every turn would play the first turn's order.
    int changed = 0;
    for (std::size_t i = 1; i < turns.size(); ++i)
        changed += turns[i] != turns[i - 1];
    EXPECT_GT(changed, 0);
}

TEST_F(MovieVOTest, TheCurrentBombingIsThatOfTheEntryOfTheLastStep) {
    auto a = spot("a", 1);
    auto b = spot("b", 1);
    a->bombingVO = std::make_shared<games::BombingVO>();
    a->bombingVO->id = "7";
    MovieVO movie({a, b, a->clone()});
    movie.getNext();
    ASSERT_TRUE(movie.getCurrentBombingVO());
    EXPECT_EQ(movie.getCurrentBombingVO()->id, "7");
    movie.getNext();
    EXPECT_EQ(movie.getCurrentBombingVO(), nullptr);
    // A copy does not take over the bombing record.
    movie.getNext();
    EXPECT_EQ(movie.getCurrentBombingVO(), nullptr);
}

TEST_F(MovieVOTest, AListWithoutAnyClipGivesNoStep) {
    MovieVO empty({});
    EXPECT_EQ(empty.getNext(), nullptr);
    EXPECT_EQ(empty.getCurrentBombingVO(), nullptr);

    auto bare = std::make_shared<SpotVO>();
    MovieVO clipless({spot("a", 0), bare});
    EXPECT_EQ(clipless.getNext(), nullptr);
    EXPECT_TRUE(t.log().contains("no spot of the replay has a scene clip"));
}
