/*
 * Runs tweens on the test runtime's clock and checks the values they leave on a box or on a plain
 * number. A test starts tweens through Tweener, moves time on with rt.advance and then reads the
 * target, the Tween handle or what a completion recorded. Tween durations and delays are in
 * seconds, while rt.advance takes milliseconds. The fixture makes a new runtime and a new box for
 * each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/tween/Tweener.h"
#include "tests/support/TestRuntime.h"

using platform::Easing;
using platform::Tween;
using platform::Tweener;

namespace {

// Draws a 100 x 50 area, so that width and height can be tweened.
class Box : public platform::Sprite {
public:
    // Gives the size at scale 1: a width tween to 300 starts from 100 and a height tween to 150
    // from 50.
    platform::Rectangle contentBounds() const override { return {0, 0, 100, 50}; }
};

class TweenerTest : public ::testing::Test {
protected:
    testsupport::TestRuntime rt;
    std::shared_ptr<Box> box = std::make_shared<Box>();
};

// A number tweened through Tween::property.
struct Channel {
    double volume = 1;
};

// The two functions capture a plain pointer, because a captured shared_ptr would let the tween
// keep its own target alive. They may therefore run only while the channel lives.
Tween tweenVolume(const std::shared_ptr<Channel>& channel, double seconds, double end) {
    Channel* c = channel.get();
    return Tweener::to(channel, seconds)
        .property(
            "volume", [c] { return c->volume; }, [c](double v) { c->volume = v; }, end);
}

}  // namespace

// Crosses each property with each curve. The expected middle is start + (end - start) * share: the
// width from 100 to 300 under quadIn is 100 + 200 * 0.25 = 150 at half time.
TEST_F(TweenerTest, PropertiesPassTheirEasedMiddleAndEndExactly) {
    struct Case {
        const char* name;
        std::function<Tween(Tween)> set;  // sets the property to 100 (0.5 for the opacity)
        std::function<double(const Box&)> get;
        double start;
        double end;
    };
    const Case cases[] = {
        {"x", [](Tween t) { return t.x(100); }, [](const Box& b) { return b.x(); }, 0, 100},
        {"y", [](Tween t) { return t.y(100); }, [](const Box& b) { return b.y(); }, 0, 100},
        {"scaleX", [](Tween t) { return t.scaleX(3); }, [](const Box& b) { return b.scaleX(); }, 1, 3},
        {"scaleY", [](Tween t) { return t.scaleY(3); }, [](const Box& b) { return b.scaleY(); }, 1, 3},
        {"scale (x)", [](Tween t) { return t.scale(3); }, [](const Box& b) { return b.scaleX(); }, 1, 3},
        {"scale (y)", [](Tween t) { return t.scale(3); }, [](const Box& b) { return b.scaleY(); }, 1, 3},
        {"rotation", [](Tween t) { return t.rotation(90); }, [](const Box& b) { return b.rotation(); }, 0,
         90},
        {"width", [](Tween t) { return t.width(300); }, [](const Box& b) { return b.width(); }, 100, 300},
        {"height", [](Tween t) { return t.height(150); }, [](const Box& b) { return b.height(); }, 50, 150},
        {"alpha", [](Tween t) { return t.alpha(0.5); }, [](const Box& b) { return b.alpha(); }, 1, 0.5},
    };
    const struct {
        const char* name;
        Easing::Function curve;
        // The default's 0.75 is quadOut at 0.5: 1 - 0.5 * 0.5.
        double middle;  // the share of the way at half time
    } eases[] = {{"linear", Easing::linear, 0.5},
                 {"quadIn", Easing::quadIn, 0.25},
                 {"default", nullptr, 0.75},
                 {"sineInOut", Easing::sineInOut, 0.5}};
    for (const auto& c : cases) {
        for (const auto& e : eases) {
            SCOPED_TRACE(std::string(c.name) + " " + e.name);
            // A new box for each pair, since a tween starts from the target's present value: a box
            // left at x = 100 would have no way to go.
            auto target = std::make_shared<Box>();
            Tween tween = c.set(Tweener::to(target, 1));
            // A null curve means that ease is not called, which leaves the default in force.
            if (e.curve) tween.ease(e.curve);
            rt.advance(500);
            EXPECT_NEAR(c.get(*target), c.start + (c.end - c.start) * e.middle, 1e-9);
            rt.advance(500);
            // The end must be hit without the tolerance allowed for the middle.
            EXPECT_DOUBLE_EQ(c.get(*target), c.end);
            EXPECT_FALSE(tween.active());
        }
    }
}

// The start value is taken at 500 ms, after the box was moved to 20. At 1000 ms half of the tween
// has run, so x is 20 + 80 * 0.5 = 60; a start value read at creation would give 50.
TEST_F(TweenerTest, StartValuesAreReadWhenTheDelayIsOver) {
    Tweener::to(box, 1).x(100).delay(0.5).ease(Easing::linear);
    rt.advance(250);
    EXPECT_EQ(box->x(), 0);
    box->setX(20);  // moved while the tween waits: it starts from here
    rt.advance(750);
    EXPECT_DOUBLE_EQ(box->x(), 60);
    rt.advance(500);
    EXPECT_DOUBLE_EQ(box->x(), 100);
}

// The newer tween starts at 500 ms from x = 50 and reaches 0 at 750 ms, while the older one brings
// y to 75. At 1000 ms the older one ends with y alone: x stays 0 and its completion still runs
// once.
TEST_F(TweenerTest, ANewerTweenTakesOverAPropertyOfARunningOneWhoseOtherPropertyGoesOn) {
    int completions = 0;
    Tween older = Tweener::to(box, 1).x(100).y(100).ease(Easing::linear).onComplete([&] { ++completions; });
    rt.advance(500);
    Tweener::to(box, 0.25).x(0).ease(Easing::linear);
    rt.advance(250);
    EXPECT_DOUBLE_EQ(box->x(), 0);
    EXPECT_DOUBLE_EQ(box->y(), 75);
    rt.advance(250);
    EXPECT_DOUBLE_EQ(box->x(), 0);
    EXPECT_DOUBLE_EQ(box->y(), 100);
    EXPECT_EQ(completions, 1);
}

// The newer tween is done with x at 750 ms, before the waiting one starts at 1000 ms. If the
// waiting tween still owned x, it would pull it on to 100.
TEST_F(TweenerTest, ANewerTweenTakesOverAPropertyOfAWaitingOne) {
    Tweener::to(box, 1).x(100).y(50).delay(1);
    rt.advance(250);
    Tweener::to(box, 0.5).x(-50);
    rt.advance(3000);
    EXPECT_DOUBLE_EQ(box->x(), -50);
    EXPECT_DOUBLE_EQ(box->y(), 50);
}

// Had the older tween lived on, it would have hidden the box at its end, so visibility is checked
// as well as the completion flag.
TEST_F(TweenerTest, ATweenThatLosesItsLastPropertyIsDroppedWithoutItsCompletion) {
    bool completed = false;
    Tween older = Tweener::to(box, 1).autoAlpha(0).onComplete([&] { completed = true; });
    rt.advance(100);
    Tweener::to(box, 0.5).alpha(1);  // the opacity of either kind is one property
    rt.advance(100);
    EXPECT_FALSE(older.active());
    rt.advance(2000);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(box->visible());
    EXPECT_DOUBLE_EQ(box->alpha(), 1);
}

TEST_F(TweenerTest, ADelayedTweenLetsAnOlderOneRunUntilItStarts) {
    box->setVisible(false);
    box->setAlpha(0);
    Tweener::to(box, 2).autoAlpha(0.3);
    Tweener::to(box, 2).autoAlpha(0).delay(15);
    rt.advance(2000);
    EXPECT_TRUE(box->visible());
    EXPECT_DOUBLE_EQ(box->alpha(), 0.3);
    rt.advance(14000);  // the fade-out runs from 15 s to 17 s
    EXPECT_TRUE(box->visible());
    // At 16 s the fade-out is at half time. The default curve has covered 0.75 of the way by then,
    // which leaves a quarter of 0.3.
    EXPECT_NEAR(box->alpha(), 0.3 * 0.25, 1e-9);
    rt.advance(1000);
    EXPECT_FALSE(box->visible());
    EXPECT_EQ(box->alpha(), 0);
}

TEST_F(TweenerTest, KillTweensOfDropsWaitingAndRunningTweensOfThatTargetOnly) {
    auto other = std::make_shared<Box>();
    bool completed = false;
    Tweener::to(box, 1).x(100).ease(Easing::linear).onComplete([&] { completed = true; });
    Tweener::to(box, 1).y(100).delay(2).onComplete([&] { completed = true; });
    Tweener::to(other, 1).x(100);
    bool called = false;
    Tweener::delayedCall(0.5, [&] { called = true; });
    rt.advance(500);
    Tweener::killTweensOf(box);
    rt.advance(5000);
    // x stays where the linear tween had brought it at 500 ms; killing neither finishes a tween
    // nor sets it back.
    EXPECT_DOUBLE_EQ(box->x(), 50);
    EXPECT_EQ(box->y(), 0);
    EXPECT_FALSE(completed);
    EXPECT_DOUBLE_EQ(other->x(), 100);
    EXPECT_TRUE(called);
}

TEST_F(TweenerTest, AutoAlphaShowsAtTheStartOfAFadeInAndHidesAtTheEndOfAFadeOut) {
    box->setVisible(false);
    box->setAlpha(0);
    Tweener::to(box, 0.5).autoAlpha(1).delay(0.1);
    rt.advance(50);
    EXPECT_FALSE(box->visible());
    // The delay ends at 100 ms. The box becomes visible in that frame, at the start of the fade
    // and not at its end.
    rt.advance(50);
    EXPECT_TRUE(box->visible());
    rt.advance(500);
    EXPECT_DOUBLE_EQ(box->alpha(), 1);

    // Starts as true so that a completion that does not run also fails the check below.
    bool visibleAtCompletion = true;
    Tweener::to(box, 0.5).autoAlpha(0).onComplete([&] { visibleAtCompletion = box->visible(); });
    rt.advance(450);
    EXPECT_TRUE(box->visible());  // a fading-out screen still counts as visible
    EXPECT_GT(box->alpha(), 0);
    rt.advance(50);
    EXPECT_FALSE(box->visible());
    EXPECT_FALSE(visibleAtCompletion);

    // Fading to any opacity above 0 shows the box again, here from the hidden state that the last
    // fade left.
    Tweener::to(box, 0.5).autoAlpha(0.5);
    rt.advance(500);
    EXPECT_TRUE(box->visible());
    Tweener::to(box, 0.5).alpha(0);  // plain opacity leaves the visibility alone
    rt.advance(500);
    EXPECT_TRUE(box->visible());
}

TEST_F(TweenerTest, TheCompletionRunsOnceInTheFirstFrameAtTheEndAfterTheEndValue) {
    std::vector<double> seen;  // the time and the value at each completion
    Tweener::to(box, 0.51).x(100).onComplete([&] {
        seen.push_back(rt.loop().now());
        seen.push_back(box->x());
    });
    rt.advance(510);
    EXPECT_TRUE(seen.empty());  // frames come at 500 ms and 516.7 ms
    rt.advance(5000);
    ASSERT_EQ(seen.size(), 2u);
    // The first frame at or after 510 ms is the 31st at 60 frames a second, 31 * 1000 / 60 = 516.7
    // ms. Two entries in all mean one completion, as each adds a time and a value.
    EXPECT_NEAR(seen[0], 31 * 1000.0 / 60, 1e-9);
    EXPECT_EQ(seen[1], 100);
}

// A discarded handle does not cancel its call: the one at 0.5 s runs although nobody keeps its
// Tween. Only kill stops a call, whether from within another call or straight after its creation.
TEST_F(TweenerTest, DelayedCallsRunAtTheirTimeUnlessCancelled) {
    std::vector<std::string> seen;
    Tween later = Tweener::delayedCall(1, [&] { seen.push_back("later"); });
    Tweener::delayedCall(0.5, [&] {
        seen.push_back("first");
        later.kill();
    });
    Tween kept = Tweener::delayedCall(2, [&] { seen.push_back("kept"); });
    Tweener::delayedCall(3, [&] { seen.push_back("cancelled"); }).kill();
    rt.advance(1990);
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(kept.active());
    rt.advance(2000);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "kept"}));
    EXPECT_FALSE(kept.active());
    kept.kill();  // after it ran: nothing happens
}

// The completion at 500 ms stops the long y tween and sends x back from 100. At 1000 ms the new
// tween is half done, so x is 50, and y must not move from then on.
TEST_F(TweenerTest, ACompletionMayStartAndKillTweensOfItsOwnTarget) {
    Tweener::to(box, 10).y(100);
    Tweener::to(box, 0.5).x(100).ease(Easing::linear).onComplete([&] {
        Tweener::killTweensOf(box);
        Tweener::to(box, 1).x(0).ease(Easing::linear);
    });
    rt.advance(1000);
    EXPECT_DOUBLE_EQ(box->x(), 50);
    const double y = box->y();
    rt.advance(1000);
    EXPECT_EQ(box->x(), 0);
    EXPECT_EQ(box->y(), y);
}

TEST_F(TweenerTest, TweensNeitherKeepTheirTargetAliveNorOutliveIt) {
    bool completed = false;
    std::weak_ptr<Box> watch = box;
    Tween tween = Tweener::to(box, 1).x(100).onComplete([&] { completed = true; });
    rt.advance(500);
    box.reset();
    // The box is gone at once, so the running tween held no owning pointer to it. The handle turns
    // inactive without waiting for a frame.
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(tween.active());
    rt.advance(1000);
    EXPECT_FALSE(completed);
}

// Both channels use the same id, so a replacement that looked at the id alone would also stop the
// tween of b. At 4 s each has run 2 of its 4 seconds and stands at 0.5; at 6 s b has reached 0.
TEST_F(TweenerTest, CustomPropertiesAreReplacedPerTargetAndId) {
    auto a = std::make_shared<Channel>();
    auto b = std::make_shared<Channel>();
    tweenVolume(a, 4, 0).delay(2).ease(Easing::linear);
    tweenVolume(b, 4, 0).delay(2).ease(Easing::linear);
    rt.advance(4000);
    EXPECT_DOUBLE_EQ(a->volume, 0.5);
    tweenVolume(a, 1, 1).ease(Easing::linear);
    rt.advance(2000);
    EXPECT_DOUBLE_EQ(a->volume, 1);
    EXPECT_DOUBLE_EQ(b->volume, 0);
}

// The refused tween still returns a handle that takes further calls such as x(5).
TEST_F(TweenerTest, AMissingTargetIsRefusedWithAWarningAndHasNoTweensToKill) {
    Tween tween = Tweener::to(std::shared_ptr<Box>(), 1).x(5);
    EXPECT_FALSE(tween.active());
    EXPECT_TRUE(rt.log().contains("living target", platform::Level::Warn, "platform.tween::Tweener"));
    bool called = false;
    Tweener::delayedCall(1, [&] { called = true; });
    // A delayed call has no target either, so killing the tweens of a null target must not be
    // taken as a match for it.
    Tweener::killTweensOf(std::shared_ptr<Box>());
    rt.advance(2000);
    EXPECT_TRUE(called);
}
