#include <gtest/gtest.h>

#include <memory>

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
    std::shared_ptr<Stage> leftOver;
    {
        testsupport::TestRuntime inner;
        leftOver = std::make_shared<Stage>(800, 480);
    }
    leftOver.reset();
    outer.advance(1000);
    EXPECT_EQ(frames, 60);
}
