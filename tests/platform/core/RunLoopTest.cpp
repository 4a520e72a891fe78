/*
 * Drives the run loop and the timer on top of it by hand, either turn by turn or by advancing the
 * test's time, so that the results do not depend on how fast the machine is. Callbacks count or
 * log what ran, and the checks between the steps pin down when it ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Timer.h"
#include "tests/support/TestRuntime.h"

using platform::RunLoop;

TEST(RunLoop, PostedCompletionsRunOnALaterTurnInOrder) {
    testsupport::TestRuntime t;
    std::vector<int> seen;
    t.loop().post([&] {
        seen.push_back(1);
        // Posted while a turn is running, so it belongs to the next turn and comes after 2, which
        // was queued before the turn began.
        t.loop().post([&] { seen.push_back(3); });
    });
    t.loop().post([&] { seen.push_back(2); });
    EXPECT_TRUE(seen.empty());
    t.loop().turn();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    t.loop().turn();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(RunLoop, DelayedCallsRunAtTheirTimeAndCanBeCancelled) {
    testsupport::TestRuntime t;
    std::vector<std::string> seen;
    // The callback logs the loop's time: one advance of 99 must still show b at 30, not at 99.
    t.loop().callLater(100, [&] { seen.push_back("a@" + std::to_string(int(t.loop().now()))); });
    const auto cancelled = t.loop().callLater(50, [&] { seen.push_back("cancelled"); });
    t.loop().callLater(30, [&] { seen.push_back("b@" + std::to_string(int(t.loop().now()))); });
    EXPECT_TRUE(t.loop().cancel(cancelled));
    // The first cancel has used up the id, so the second finds nothing and says so.
    EXPECT_FALSE(t.loop().cancel(cancelled));
    t.advance(99);
    EXPECT_EQ(seen, (std::vector<std::string>{"b@30"}));
    t.advance(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"b@30", "a@100"}));
}

TEST(RunLoop, RepeatingCallsAndFramesKeepTheirRate) {
    testsupport::TestRuntime t;
    int ticks = 0;
    const auto id = t.loop().callEvery(250, [&] { ++ticks; });
    int frames = 0;
    // The returned subscription has to be kept, as the handler ends with it.
    const auto frameHandler = t.loop().addFrameHandler([&] { ++frames; });
    t.advance(1000);
    // 1000 / 250 gives 4 ticks, and the loop runs 60 frames in the same time.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(frames, 60);
    t.loop().cancel(id);
    t.advance(1000);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(frames, 120);
}

TEST(RunLoop, ACallScheduledWithZeroDelayWaitsForTheNextTurn) {
    testsupport::TestRuntime t;
    bool inner = false;
    // If the inner call ran in the same turn, a callback that keeps scheduling itself with no
    // delay would never let the turn end.
    t.loop().callLater(0, [&] { t.loop().callLater(0, [&] { inner = true; }); });
    t.loop().turn();
    EXPECT_FALSE(inner);
    t.loop().turn();
    EXPECT_TRUE(inner);
}

TEST(Timer, TicksStopsResetsAndCompletes) {
    testsupport::TestRuntime t;
    platform::Timer timer(100, 3);
    int ticks = 0, completes = 0;
    timer.addEventListener(platform::Timer::TIMER, [&](platform::Event&) { ++ticks; });
    timer.addEventListener(platform::Timer::TIMER_COMPLETE, [&](platform::Event&) { ++completes; });
    timer.start();
    // Ticks fall at 100 and 200, and the stop comes halfway to the third.
    t.advance(250);
    EXPECT_EQ(ticks, 2);
    timer.stop();
    t.advance(500);
    EXPECT_EQ(ticks, 2);
    timer.start();  // keeps its count: one tick left
    // Time for five ticks, but the limit of 3 leaves one. It ends the timer and sends the
    // completion once.
    t.advance(500);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(timer.running());
    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0);
}

TEST(Timer, StoppingCancelsOnlyItsOwnLoopsCall) {
    testsupport::TestRuntime outer;
    // Started in an inner run and stopped while the outer run is current again: the call it cancels
    // is the inner loop's, not the outer call that happens to have the same id.
    int outerCalls = 0;
    const RunLoop::Id outerId = outer.loop().callEvery(100, [&] { ++outerCalls; });
    int ticks = 0;
    {
        testsupport::TestRuntime inner;
        auto timer = std::make_unique<platform::Timer>(100);
        timer->addEventListener(platform::Timer::TIMER, [&](platform::Event&) { ++ticks; });
        timer->start();
        inner.advance(150);
        EXPECT_EQ(ticks, 1);
        {
            // A timer that outlives its loop lets go quietly.
            testsupport::TestRuntime other;
            timer->start();
        }
        timer.reset();
        inner.advance(500);
        EXPECT_EQ(ticks, 1);
    }
    EXPECT_TRUE(outer.loop().isScheduled(outerId));
    // Calls at 100 and 200 show that the outer call kept its schedule throughout.
    outer.advance(250);
    EXPECT_EQ(outerCalls, 2);
}
