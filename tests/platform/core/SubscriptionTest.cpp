/*
 * Checks who ends a listening and when: the Subscription by going out of scope, by reset() or by
 * taking over another one, or the dispatcher or loop by going first. A subscription converts to
 * true while it holds a live listening, and the tests watch that together with call counts,
 * hasEventListener and the use counts of captured objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Runtime.h"
#include "platform/core/Subscription.h"
#include "tests/support/TestRuntime.h"

using platform::Event;
using platform::EventDispatcher;
using platform::Subscription;

TEST(Subscription, EndsTheListeningWhenItGoes) {
    EventDispatcher d;
    int heard = 0;
    {
        const Subscription listening = d.listen("x", [&](Event&) { ++heard; });
        EXPECT_TRUE(listening);
        EXPECT_TRUE(d.hasEventListener("x"));
        d.dispatchEvent(Event("x"));
    }
    EXPECT_FALSE(d.hasEventListener("x"));
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(heard, 1);
}

TEST(Subscription, AMoveCarriesTheListeningAndAssigningEndsTheOneHeldBefore) {
    EventDispatcher d;
    std::vector<std::string> heard;
    Subscription first = d.listen("x", [&](Event&) { heard.push_back("first"); });
    Subscription moved = std::move(first);
    EXPECT_FALSE(first);  // a moved-from subscription holds nothing
    EXPECT_TRUE(moved);
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));

    // The new listening is set up before the old one is let go, and then only the new one hears
    // the event: first is not logged again.
    moved = d.listen("x", [&](Event&) { heard.push_back("second"); });
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));

    // Into itself: still listening.
    Subscription& same = moved;
    moved = std::move(same);
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "second"}));
}

TEST(Subscription, ResetEndsTheListeningAtOnceAndOnlyOnce) {
    EventDispatcher d;
    int kept = 0, ended = 0;
    const Subscription other = d.listen("x", [&](Event&) { ++kept; });
    Subscription listening = d.listen("x", [&](Event&) { ++ended; });
    listening.reset();
    EXPECT_FALSE(listening);
    // A second reset has nothing to end and must not touch the other listener on the same event
    // type.
    listening.reset();
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(kept, 1);
}

TEST(Subscription, AReleasedListenerStaysAsLongAsItsDispatcher) {
    // The listener captures a copy, so the use count tells whether it still exists: 2 while the
    // dispatcher keeps it, 1 once it is destroyed.
    auto held = std::make_shared<int>(0);
    auto d = std::make_unique<EventDispatcher>();
    {
        Subscription listening = d->listen("x", [held](Event&) { ++*held; });
        // After release() the listening no longer depends on this object, so leaving the scope
        // does not end it.
        listening.release();
        EXPECT_FALSE(listening);
    }
    d->dispatchEvent(Event("x"));
    EXPECT_EQ(*held, 1);
    EXPECT_EQ(held.use_count(), 2);
    d.reset();
    EXPECT_EQ(held.use_count(), 1);  // the listener went with its dispatcher
}

TEST(Subscription, ADispatcherThatGoesFirstLeavesTheSubscriptionNothingToEnd) {
    auto held = std::make_shared<int>(0);
    auto d = std::make_unique<EventDispatcher>();
    Subscription listening = d->listen("x", [held](Event&) { ++*held; });
    d.reset();
    // The subscription notices that its dispatcher is gone, so the reset and the move below must
    // not reach for it.
    EXPECT_FALSE(listening);
    EXPECT_EQ(held.use_count(), 1);
    listening.reset();
    Subscription another = std::move(listening);
}

TEST(Subscription, ListenersEndedDuringADispatchAreNotCalledAnyMore) {
    EventDispatcher d;
    std::vector<std::string> seen;
    // Declared ahead of the listeners, which refer to both by reference and reset them from inside
    // a dispatch.
    Subscription self, later;
    self = d.listen("x", [&, name = std::make_shared<std::string>("self")](Event&) {
        self.reset();
        later.reset();
        seen.push_back(*name);  // the running listener keeps what it holds until it returns
    });
    later = d.listen("x", [&](Event&) { seen.push_back("later"); });
    d.dispatchEvent(Event("x"));
    // The second dispatch shows that self ended itself for good and was not just skipped once.
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(seen, (std::vector<std::string>{"self"}));
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(Subscription, EndingAListenerThatOwnsItsDispatcherLetsBothGo) {
    struct Owned : EventDispatcher {
        explicit Owned(bool& gone) : gone(gone) {}
        ~Owned() override { gone = true; }
        bool& gone;
    };
    bool gone = false;
    auto d = std::make_shared<Owned>(gone);
    // The listener owns the dispatcher that stores it, so the two keep each other alive after d
    // lets go. Ending the listening is the only way out of that ring.
    Subscription listening = d->listen("x", [d](Event&) {});
    d.reset();
    EXPECT_FALSE(gone);
    // Dropping the listener drops the last owner of the dispatcher, which is destroyed while it is
    // still removing that listener. The removal has to cope with that.
    listening.reset();
    EXPECT_TRUE(gone);
}

TEST(Subscription, FrameHandlersEndWithTheirSubscriptionOrWithTheirLoop) {
    testsupport::TestRuntime t;
    int frames = 0;
    Subscription handler = t.loop().addFrameHandler([&] { ++frames; });
    t.advance(1000);
    EXPECT_EQ(frames, 60);
    handler.reset();
    t.advance(1000);
    EXPECT_EQ(frames, 60);

    // Lives outside the block, so the inner runtime and its loop are destroyed first and the
    // subscription must turn empty by itself.
    Subscription outlives;
    {
        platform::Runtime inner(std::make_shared<platform::ManualClock>());
        outlives = inner.loop().addFrameHandler([] {});
        EXPECT_TRUE(outlives);
    }
    EXPECT_FALSE(outlives);
}
