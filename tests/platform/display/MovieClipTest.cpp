/*
 * Checks how a movie clip's timeline places and removes children, moves its playhead and runs
 * frame scripts. Frames are set up first, then the clip is sent to a frame or the test clock is
 * advanced so that the stage steps it. Children the timeline doesn't know keep their place on the
 * clip throughout.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "tests/support/TestRuntime.h"

using platform::Matrix;
using platform::MovieClip;
using platform::Sprite;

namespace {

// The same object given to two frames is one child that stays, and just the differences between
// its two placements are applied.
MovieClip::FrameChild place(std::shared_ptr<platform::DisplayObject> o, const Matrix& m, double alpha = 1) {
    MovieClip::FrameChild c;
    c.object = std::move(o);
    c.matrix = m;
    c.alpha = alpha;
    return c;
}

std::shared_ptr<Sprite> named(const char* name) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    return s;
}

}  // namespace

TEST(MovieClip, FramesShowTheirChildrenInOrderWithTheirStates) {
    testsupport::TestRuntime t;
    MovieClip clip;
    auto a = named("a"), b = named("b"), code = named("code");
    clip.addChild(code);
    const auto skewed = place(b, Matrix{1, 0, 0.5, 1, 10, 0});
    clip.setFrameChildren(1, {place(a, Matrix::translation(5, 5))});
    clip.setFrameChildren(2, {place(a, Matrix::translation(5, 5), 0.5), skewed});
    clip.setFrameChildren(3, {skewed});
    // Setting children for frame 3 made the clip three frames long; no total was set.
    EXPECT_EQ(clip.totalFrames(), 3);
    EXPECT_EQ(clip.getChildAt(0), a);
    EXPECT_DOUBLE_EQ(a->x(), 5);

    a->setX(40);  // code moves a; frame 2 changes only its alpha, so the move stays
    clip.gotoAndStop(2);
    EXPECT_EQ(clip.getChildAt(0), a);
    EXPECT_EQ(clip.getChildAt(1), b);
    // The child added by code stays behind the frame's own children in the list, and so is drawn
    // above them.
    EXPECT_EQ(clip.getChildAt(2), code);
    EXPECT_DOUBLE_EQ(a->x(), 40);
    EXPECT_DOUBLE_EQ(a->alpha(), 0.5);
    EXPECT_EQ(b->localMatrix(), (Matrix{1, 0, 0.5, 1, 10, 0}));  // the skew is kept exactly

    clip.gotoAndStop(3);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(clip.getChildAt(0), b);
    EXPECT_EQ(clip.numChildren(), 2);
    clip.gotoAndStop(1);  // a comes back with its whole state
    EXPECT_EQ(clip.getChildAt(0), a);
    EXPECT_DOUBLE_EQ(a->x(), 5);
    EXPECT_DOUBLE_EQ(a->alpha(), 1);
    EXPECT_EQ(b->parent(), nullptr);
}

TEST(MovieClip, PlaysLoopsAndLogsUnknownLabels) {
    testsupport::TestRuntime t;
    platform::Stage stage(100, 100);  // the stage runs the frames
    MovieClip clip;
    clip.setName("blende");
    clip.setTotalFrames(4);
    clip.addFrameLabel("fade", 3);
    EXPECT_TRUE(clip.gotoAndPlay("fade"));
    // Two frames at 60 a second. The clip isn't a child of the stage, yet it is stepped.
    t.advance(1000.0 / 60 * 2);
    EXPECT_EQ(clip.currentFrame(), 1);  // 3, 4, then round to 1
    EXPECT_TRUE(clip.isPlaying());
    EXPECT_FALSE(clip.gotoAndStop("missing"));
    EXPECT_TRUE(clip.isPlaying());  // nothing changed
    EXPECT_TRUE(t.log().contains("no frame labelled \"missing\" in blende", platform::Level::Warn));
    clip.stop();
    t.advance(100);
    EXPECT_EQ(clip.currentFrame(), 1);
}

TEST(MovieClip, FrameScriptsRunWhereThePlayheadLandsAndCanStopIt) {
    testsupport::TestRuntime t;
    platform::Stage stage(100, 100);
    MovieClip clip;
    clip.setTotalFrames(5);
    std::vector<int> landed;
    clip.addFrameScript(3, [&] {
        landed.push_back(clip.currentFrame());
        clip.stop();
    });
    clip.play();
    // Four steps from frame 1 would reach 5, but the script stops the clip after two.
    t.advance(1000.0 / 60 * 4);
    EXPECT_EQ(clip.currentFrame(), 3);
    EXPECT_FALSE(clip.isPlaying());
    // The script runs again although the playhead is already on 3, which makes the second entry in
    // landed.
    clip.gotoAndPlay(3);  // the frame's stop wins over the play
    EXPECT_FALSE(clip.isPlaying());
    clip.gotoAndPlay(4);
    t.advance(1000.0 / 60 * 4);  // 5, 1, 2, 3
    EXPECT_EQ(clip.currentFrame(), 3);
    EXPECT_EQ(landed, (std::vector<int>{3, 3, 3}));
}
