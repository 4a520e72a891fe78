/*
 * Checks which objects hear enter-frame events, how often and in what order, when stages and runs
 * overlap. Time moves only through advance, so 1000 ms gives exactly 60 frames. Nested scopes
 * create an inner run while an outer one exists, to show that each run's frames stay with the
 * listeners that belong to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "tests/support/TestRuntime.h"

using platform::Event;
using platform::Sprite;
using platform::Stage;

TEST(Stage, OneThatOutlivesItsRunLeavesTheFramesOfTheRunThenCurrent) {
    testsupport::TestRuntime outer;
    const auto stage = std::make_shared<Stage>(800, 480);
    const auto sprite = std::make_shared<Sprite>();
    stage->addChild(sprite);
    int frames = 0;
    sprite->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    // Declared outside the inner scope so that this stage outlives the run it was made in.
    std::shared_ptr<Stage> leftOver;
    {
        testsupport::TestRuntime inner;
        leftOver = std::make_shared<Stage>(800, 480);
    }
    // The stage of the ended run is destroyed while the outer run is current. That must not stop
    // the outer run's frames, which still come to 60 below.
    leftOver.reset();
    outer.advance(1000);
    EXPECT_EQ(frames, 60);
}

TEST(Stage, TwoStagesInOneRunGiveEachListenerOneFramePerFrame) {
    testsupport::TestRuntime t;
    auto first = std::make_shared<Stage>(800, 480);
    auto second = std::make_shared<Stage>(800, 480);
    const auto onFirst = std::make_shared<Sprite>();
    const auto onSecond = std::make_shared<Sprite>();
    // Never added to a stage, yet it hears frames as the other two do.
    const auto offStage = std::make_shared<Sprite>();
    first->addChild(onFirst);
    second->addChild(onSecond);
    int frames[3] = {0, 0, 0};
    onFirst->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames[0]; });
    onSecond->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames[1]; });
    offStage->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames[2]; });
    // With two stages in the run, a frame sent once per stage would count 120 here.
    t.advance(1000);
    EXPECT_EQ(frames[0], 60);
    EXPECT_EQ(frames[1], 60);
    EXPECT_EQ(frames[2], 60);

    // Frames go on while a stage of the run lives, and stop with the last.
    first.reset();
    t.advance(1000);
    EXPECT_EQ(frames[1], 120);
    EXPECT_EQ(frames[2], 120);
    second.reset();
    // No stage of the run is left, so another second adds nothing to the 120.
    t.advance(1000);
    EXPECT_EQ(frames[2], 120);
}

TEST(Stage, ObjectsHearTheFramesOfTheRunTheyStartedListeningIn) {
    testsupport::TestRuntime outer;
    const auto outerStage = std::make_shared<Stage>(800, 480);
    const auto outerSprite = std::make_shared<Sprite>();
    int outerFrames = 0, innerFrames = 0;
    // Listening starts before the inner run exists, which ties this sprite to the outer run
    // although it is on no stage.
    outerSprite->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++outerFrames; });
    {
        testsupport::TestRuntime inner;
        const auto innerStage = std::make_shared<Stage>(800, 480);
        const auto innerSprite = std::make_shared<Sprite>();
        innerSprite->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++innerFrames; });
        inner.advance(1000);
    }
    EXPECT_EQ(innerFrames, 60);
    // Advancing the inner run must not reach a listener of the outer one, even while the inner run
    // is current.
    EXPECT_EQ(outerFrames, 0);
    outer.advance(1000);
    EXPECT_EQ(outerFrames, 60);
    EXPECT_EQ(innerFrames, 60);
}

TEST(Stage, ObjectsHearEnterFrameInTheOrderTheyStartedListening) {
    testsupport::TestRuntime t;
    const auto stage = std::make_shared<Stage>(800, 480);
    std::vector<std::string> heard;
    // Not const like the others, because its own listener resets this pointer.
    auto a = std::make_shared<Sprite>();
    const auto b = std::make_shared<Sprite>();
    const auto c = std::make_shared<Sprite>();
    // b starts listening before a, so it is heard first although it was created later.
    platform::Subscription bListening = b->listen(Event::ENTER_FRAME, [&](Event&) { heard.push_back("b"); });
    a->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        heard.push_back("a");
        a.reset();  // destroyed by its own listener: c still hears this frame, a no other
    });
    c->addEventListener(Event::ENTER_FRAME, [&](Event&) { heard.push_back("c"); });
    // One frame's length, so each object is heard at most once.
    t.advance(1000.0 / 60);
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a", "c"}));

    // One that stops and starts again goes to the end.
    heard.clear();
    // The old listening ends before the new one starts. Assigning directly would call listen while
    // the old subscription was still held, so b would never have stopped.
    bListening.reset();
    bListening = b->listen(Event::ENTER_FRAME, [&](Event&) { heard.push_back("b again"); });
    t.advance(1000.0 / 60);
    EXPECT_EQ(heard, (std::vector<std::string>{"c", "b again"}));
}
