/*
 * Checks TrainVO as a holder for a train's attributes, its pads and its scenes. Attributes are
 * read from an XML element, pads are handed over as functions that run only when a pad or overlay
 * is asked for, and scenes can be shuffled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "games/model/vo/TrainVO.h"
#include "platform/display/MovieClip.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/TestRuntime.h"

using games::TrainVO;
using platform::MovieClip;

namespace {

// The name is what identifies a clip here, both for finding overlays among a pad's children and
// for comparing scene lists.
std::shared_ptr<MovieClip> clip(const std::string& name) {
    auto c = std::make_shared<MovieClip>();
    c->setName(name);
    return c;
}

std::vector<std::string> names(const TrainVO::Clips& clips) {
    std::vector<std::string> out;
    for (const auto& c : clips)
        out.push_back(c->name());
    return out;
}

}  // namespace

// A weight of 5.9 is cut to 5. The second element has no attributes and must give empty texts and
// 0.
TEST(TrainVO, ReadsTheAttributesOfATrainElement) {
    const auto doc = platform::XmlDocument::parse(
        R"(<t><train id="s_bahn" url="trains/s_bahn" weight="5.9"/><train/></t>)");
    const TrainVO train(doc.root().child("train"));
    EXPECT_EQ(train.id, "s_bahn");
    EXPECT_EQ(train.url, "trains/s_bahn");
    EXPECT_EQ(train.weight, 5);
    const TrainVO bare(doc.root().children("train")[1]);
    EXPECT_EQ(bare.id, "");
    EXPECT_EQ(bare.url, "");
    EXPECT_EQ(bare.weight, 0);
    EXPECT_FALSE(bare.isLoaded());
    EXPECT_TRUE(bare.getMovies().empty());
}

TEST(TrainVO, PadsAreMadeWhenFirstAskedForAndGiveTheOverlaysTheyHave) {
    TrainVO train;
    auto first = clip("pad1");
    auto overlay = clip("trainPadOverlay");
    auto multiply = clip("trainPadMultiplyOverlay");
    first->addChild(overlay);
    first->addChild(multiply);
    int made = 0;
    // The comma expression counts the call and then returns the clip.
    train.addTrainPad([&] { return ++made, first; });
    // A later pad without the children keeps the earlier overlays.
    auto second = clip("pad2");
    train.addTrainPad([&] { return ++made, second; });
    EXPECT_EQ(made, 0);
    // One question makes all waiting pads in the order they were added, so the count goes straight
    // to 2.
    EXPECT_EQ(train.getTrainPadOverlay(), overlay);
    EXPECT_EQ(made, 2);
    // The pad made last is the current one, although both overlays still come from the first.
    EXPECT_EQ(train.getTrainPad(), second);
    EXPECT_EQ(train.getTrainPadMultiplyOverlay(), multiply);
    EXPECT_EQ(made, 2);  // once
    // A pad added later is made at the next question.
    auto third = clip("pad3");
    third->addChild(clip("trainPadOverlay"));
    train.addTrainPad([&] { return third; });
    EXPECT_EQ(train.getTrainPad(), third);
    // Each overlay is replaced on its own: the third pad brings a new plain one but no multiply
    // overlay, so the old one of that kind stays.
    EXPECT_NE(train.getTrainPadOverlay(), overlay);
    EXPECT_EQ(train.getTrainPadMultiplyOverlay(), multiply);
}

TEST(TrainVO, ShuffleReordersTheSameScenes) {
    testsupport::TestRuntime t;  // the random source
    for (int count : {0, 1, 5}) {
        TrainVO train;
        std::vector<std::string> added;
        for (int i = 0; i < count; ++i) {
            added.push_back("scene" + std::to_string(i));
            train.addMovie(clip(added.back()));
        }
        EXPECT_EQ(names(train.getMovies()), added);
        train.shuffle();
        auto shuffled = names(train.getMovies());
        // Only up to one scene is the order certain. Five scenes may by chance come out in their
        // old order, so no difference is demanded.
        if (count <= 1) {
            EXPECT_EQ(shuffled, added);
        }
        // Sorting restores the order of adding only while the numbers have one digit; "scene10"
        // would sort before "scene2".
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, added) << "the same scenes";
    }
}
