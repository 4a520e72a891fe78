/*
 * Checks the display list: what events adding, moving and removing children send and in what
 * order, how child indices shift, how positions and sizes pass through nested transforms, and how
 * frames reach the stage, sprites and clips. Box gives a sprite content of a known size, and
 * record() logs a child's events together with whether it has a parent at that moment. Parents
 * hold their children by shared pointer, while a child refers back to its parent by a plain one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "tests/support/TestRuntime.h"

using platform::DisplayObject;
using platform::Event;
using platform::Sprite;
using platform::Stage;

namespace {

// A sprite whose own content is a w x h box at its origin.
class Box : public Sprite {
public:
    Box(double w, double h) : w_(w), h_(h) {}
    // Bounds and sizes of the tree are worked out from this, so a box has a size without drawing
    // anything.
    platform::Rectangle contentBounds() const override { return {0, 0, w_, h_}; }

private:
    double w_, h_;
};

void record(DisplayObject& o, std::vector<std::string>& log, const std::string& name) {
    for (const char* type : {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE})
        o.addEventListener(type, [&log, name, &o](Event& e) {
            // Events that bubble up from a descendant also arrive here, and without this test the
            // child would log its grandchild's events as its own.
            if (e.target() == &o)
                log.push_back(name + " " + e.type() + (o.parent() ? " attached" : " detached"));
        });
}

}  // namespace

TEST(DisplayTree, AddingRemovingAndMovingChildrenSendsEventsInOrder) {
    testsupport::TestRuntime t;
    auto stage = std::make_shared<Stage>(800, 480);
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    auto grandchild = std::make_shared<Sprite>();
    child->addChild(grandchild);
    stage->addChild(a);
    stage->addChild(b);
    std::vector<std::string> log;
    // Recording starts after the tree is set up, so the log holds only what the steps below cause.
    record(*child, log, "child");
    record(*grandchild, log, "grandchild");

    ASSERT_TRUE(a->addChild(child));
    // The child hears that it was added before it hears of the stage, and the stage event goes
    // from parent to child.
    EXPECT_EQ(log, (std::vector<std::string>{"child added attached", "child addedToStage attached",
                                             "grandchild addedToStage attached"}));
    log.clear();
    ASSERT_TRUE(b->addChild(child));  // a move: out of a, into b
    // The removal is finished before the child is added again. Its events are sent while the old
    // parent is still set, hence attached, so a listener can still see where the object was.
    EXPECT_EQ(log,
              (std::vector<std::string>{"child removed attached", "child removedFromStage attached",
                                        "grandchild removedFromStage attached", "child added attached",
                                        "child addedToStage attached", "grandchild addedToStage attached"}));
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(child->parent(), b.get());
    EXPECT_EQ(grandchild->stage(), stage.get());

    log.clear();
    EXPECT_TRUE(b->removeChild(child));
    EXPECT_EQ(child->stage(), nullptr);
    EXPECT_EQ(grandchild->stage(), nullptr);
    // One removed for the child and one removedFromStage for each of the two. The grandchild keeps
    // its parent, so it is not removed itself.
    EXPECT_EQ(log.size(), 3u);
}

TEST(DisplayTree, ChildOrderIndicesNamesAndRefusedMisuse) {
    testsupport::TestRuntime t;
    auto root = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<Sprite>> kids;
    for (const char* name : {"a", "b", "c"}) {
        kids.push_back(std::make_shared<Sprite>());
        kids.back()->setName(name);
        root->addChild(kids.back());
    }
    auto d = std::make_shared<Sprite>();
    d->setName("b");
    // The order is now d, a, b, c, with two children named b.
    EXPECT_TRUE(root->addChildAt(d, 0));
    EXPECT_EQ(root->getChildAt(0), d);
    EXPECT_EQ(root->getChildByName("b"), d);  // the first of that name, bottom first
    EXPECT_EQ(root->getChildByName("nothing"), nullptr);
    // The index is the one after the child has been taken out of its old place: d leaves 0 and
    // lands at 3, giving a, b, c, d.
    EXPECT_TRUE(root->addChildAt(d, 3));  // a child moved within its parent: 3 is the top
    EXPECT_EQ(root->getChildIndex(d.get()), 3);
    // Moves c to the bottom: c, a, b, d.
    EXPECT_TRUE(root->setChildIndex(kids[2].get(), 0));
    EXPECT_EQ(root->getChildAt(0), kids[2]);

    // Misuse is refused by the return value, without an exception, and leaves the children as they
    // were.
    EXPECT_FALSE(root->addChildAt(std::make_shared<Sprite>(), 9));
    EXPECT_FALSE(root->addChild(root));
    EXPECT_FALSE(kids[0]->addChild(root));  // would make a cycle
    EXPECT_EQ(root->removeChildAt(7), nullptr);

    // Both ends are included, so a and b go while c and d stay.
    root->removeChildren(1, 2);
    EXPECT_EQ(root->numChildren(), 2);
    root->removeChildren();
    EXPECT_EQ(root->numChildren(), 0);
    EXPECT_EQ(kids[0]->parent(), nullptr);
}

TEST(DisplayTree, AChildOutlivingItsContainerHasNoParentAndCanBeAddedAgain) {
    testsupport::TestRuntime t;
    auto child = std::make_shared<platform::Sprite>();
    {
        auto holder = std::make_shared<platform::Sprite>();
        holder->addChild(child);
    }
    // The container must clear this pointer when it is destroyed, or the child would point to
    // freed memory.
    EXPECT_EQ(child->parent(), nullptr);
    auto next = std::make_shared<platform::Sprite>();
    EXPECT_TRUE(next->addChild(child));
    EXPECT_EQ(child->parent(), next.get());
}

TEST(DisplayTree, CoordinatesBoundsAndScaledSizes) {
    testsupport::TestRuntime t;
    auto outer = std::make_shared<Sprite>();
    outer->setX(100);
    outer->setY(50);
    outer->setScale(2);
    auto box = std::make_shared<Box>(10, 20);
    box->setX(5);
    box->setRotation(90);
    outer->addChild(box);

    // Turning (10, 0) by 90 degrees gives (0, 10), the box's x makes it (5, 10), and doubling and
    // adding (100, 50) gives (110, 70).
    const auto g = box->localToGlobal({10, 0});
    EXPECT_NEAR(g.x, 110, 1e-9);
    EXPECT_NEAR(g.y, 70, 1e-9);
    const auto back = box->globalToLocal(g);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);

    // Rotated by 90 degrees, the box is 20 wide and 10 high in its parent.
    EXPECT_NEAR(box->width(), 20, 1e-9);
    EXPECT_NEAR(box->height(), 10, 1e-9);
    // With no target space the bounds are global. The turned box spans x from -20 to 0, so -15 to
    // 5 in the outer sprite, and 70 to 110 after scaling and moving.
    const auto bounds = box->getBounds(nullptr);
    EXPECT_NEAR(bounds.x, 70, 1e-9);
    EXPECT_NEAR(bounds.width, 40, 1e-9);
    EXPECT_NEAR(outer->width(), 40, 1e-9);

    auto plain = std::make_shared<Box>(10, 20);
    // Setting a size changes the scale: 30 / 10 is 3, and 10 / 20 is 0.5.
    plain->setWidth(30);
    plain->setHeight(10);
    EXPECT_DOUBLE_EQ(plain->scaleX(), 3);
    EXPECT_DOUBLE_EQ(plain->scaleY(), 0.5);
    auto empty = std::make_shared<Sprite>();
    // The content is 0 wide, so no scale could reach 100, and the scale stays as it is.
    empty->setWidth(100);  // nothing to scale
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
}

TEST(DisplayTree, StageResizesAndBroadcastsFrames) {
    testsupport::TestRuntime t;
    auto stage = std::make_shared<Stage>(800, 480);
    int resizes = 0;
    stage->addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
    // The size is the same as before, so no event may be sent. Only the second call counts.
    stage->setSize(800, 480);
    stage->setSize(1024, 768);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(stage->stageWidth(), 1024);

    auto offStage = std::make_shared<Sprite>();
    int frames = 0;
    // The sprite was never put on a stage, yet it must hear each frame for as long as the
    // subscription is held.
    auto listening = offStage->listen(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    t.advance(1000);
    EXPECT_EQ(frames, 60);
    listening.reset();
    t.advance(1000);
    EXPECT_EQ(frames, 60);

    auto clip = std::make_shared<platform::MovieClip>();
    clip->setTotalFrames(3);
    clip->addFrameLabel("end", 3);
    clip->play();
    // Two frames' worth of time takes the clip from frame 1 to frame 3.
    t.advance(1000.0 / 60 * 2);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(clip->currentLabel(), "end");
    // An unknown label is refused with false, and the known one then stops the clip, which was
    // still playing.
    EXPECT_FALSE(clip->gotoAndStop("missing"));
    EXPECT_TRUE(clip->gotoAndStop("end"));
    EXPECT_FALSE(clip->isPlaying());
}
