/*
 * Checks how events travel through a display list: the order of the phases, the two ways of
 * stopping, priorities, listeners that come and go during a dispatch, and events sent on from a
 * listener. The tests record each call in a list and compare the whole list, so a missing, extra
 * or misplaced call fails alike.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "tests/support/TestRuntime.h"

using platform::Event;
using platform::EventPhase;
using platform::Sprite;

namespace {

// root > middle > leaf, each with a capture and a bubble listener that logs "name:phase".
struct Chain {
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> middle = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> leaf = std::make_shared<Sprite>();
    std::vector<std::string> seen;

    Chain() {
        root->addChild(middle);
        middle->addChild(leaf);
        listen(*root, "root");
        listen(*middle, "middle");
        listen(*leaf, "leaf");
    }
    void listen(Sprite& s, const std::string& name) {
        // Both listeners are also set on the leaf, yet the tests expect a single leaf:2, so only
        // one of the pair answers at the target. They capture this, so a Chain must not be copied.
        for (bool capture : {true, false})
            s.addEventListener(
                "ping",
                [this, name](Event& e) { seen.push_back(name + ":" + std::to_string(int(e.eventPhase()))); },
                capture);
    }
};

}  // namespace

TEST(EventDispatcher, RunsCaptureTargetAndBubblePhasesInOrder) {
    testsupport::TestRuntime t;
    Chain c;
    // The second argument makes the event bubble. Without it, as below, the way ends at the
    // target.
    c.leaf->dispatchEvent(Event("ping", true));
    EXPECT_EQ(c.seen, (std::vector<std::string>{"root:1", "middle:1", "leaf:2", "middle:3", "root:3"}));

    c.seen.clear();
    c.leaf->dispatchEvent(Event("ping", false));
    EXPECT_EQ(c.seen, (std::vector<std::string>{"root:1", "middle:1", "leaf:2"}));
}

TEST(EventDispatcher, StopPropagationFinishesTheCurrentObjectAndImmediateStopsAtOnce) {
    testsupport::TestRuntime t;
    for (bool immediate : {false, true}) {
        Chain c;
        // Both listeners are added after the chain's own at the same priority, so middle:3 is
        // logged before the stop. A normal stop still lets the one after it run, and root:3 is
        // missing either way.
        c.middle->addEventListener(
            "ping", [&](Event& e) { immediate ? e.stopImmediatePropagation() : e.stopPropagation(); });
        c.middle->addEventListener("ping", [&](Event&) { c.seen.push_back("after"); });
        c.leaf->dispatchEvent(Event("ping", true));
        std::vector<std::string> expected{"root:1", "middle:1", "leaf:2", "middle:3"};
        if (!immediate) expected.push_back("after");
        EXPECT_EQ(c.seen, expected) << (immediate ? "immediate" : "normal");
    }
}

TEST(EventDispatcher, PriorityOrderAndChangesDuringADispatch) {
    testsupport::TestRuntime t;
    Sprite s;
    std::vector<std::string> seen;
    platform::Subscription late, victim;
    s.addEventListener(
        "x", [&](Event&) { seen.push_back("low"); }, false, -1);
    s.addEventListener(
        "x",
        [&](Event&) {
            seen.push_back("first");
            // The victim has a lower priority and has not run yet, so ending it now must keep it
            // silent. The late one joins a dispatch already under way and has to wait for the
            // next.
            victim.reset();
            late = s.listen("x", [&](Event&) { seen.push_back("late"); });
        },
        false, 5);
    victim = s.listen("x", [&](Event&) { seen.push_back("victim"); });
    s.dispatchEvent(Event("x"));
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "low"}));
    EXPECT_TRUE(late);
    late.reset();
    EXPECT_FALSE(late);
}

TEST(EventDispatcher, ARedispatchedEventIsACopyAndTypedListenersFilter) {
    testsupport::TestRuntime t;
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    // Kept for comparing addresses only: an event is gone once its dispatch has returned, so these
    // pointers must not be followed.
    std::vector<const Event*> seenAtB;
    a->addEventListener("x", [&](Event& e) { b->dispatchEvent(e); });
    b->addEventListener("x", [&](Event& e) { seenAtB.push_back(&e); });
    Event original("x");
    a->dispatchEvent(original);
    ASSERT_EQ(seenAtB.size(), 1u);
    EXPECT_NE(seenAtB[0], &original);

    struct Special : Event {
        Special() : Event("x") {}
        // Copying through cloneAs keeps the type, so a copied Special still reaches listeners
        // typed for it.
        std::unique_ptr<Event> clone() const override { return cloneAs<Special>(); }
    };
    int typed = 0;
    b->addEventListener<Special>("x", [&](Special&) { ++typed; });
    b->dispatchEvent(Event("x"));
    b->dispatchEvent(Special());
    EXPECT_EQ(typed, 1);
}
