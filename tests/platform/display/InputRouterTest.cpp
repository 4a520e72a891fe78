/*
 * Drives a 200 x 100 stage with pointer positions through its input object and checks who hears
 * which mouse event. The tests build small trees of filled boxes, record events as strings, and
 * compare the whole log, so a missing, extra or reordered event fails. Positions passed to press,
 * move and release are in stage coordinates, and they are chosen to fall in or just outside known
 * boxes. Later steps in a test rely on the pointer position, button state and tree that earlier
 * steps left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "tests/support/TestRuntime.h"

using platform::DisplayObject;
using platform::MouseEvent;
using platform::Shape;
using platform::Sprite;
using platform::Stage;

namespace {

// A sprite drawn as a filled w x h box at (x, y).
std::shared_ptr<Sprite> panel(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    // The box is drawn from the sprite's own origin and moved by x and y afterwards, so a point's
    // local coordinates are the stage point less the panel's position.
    s->graphics().beginFill(0x808080);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

// Records "type@target" for every mouse event that reaches the object (bubbling ones once, at the
// object), with the point in the target's coordinates.
void listen(DisplayObject& o, std::vector<std::string>& log) {
    // Both the object and the log are captured by reference, so they have to outlive the events
    // sent in the test.
    for (const char* type :
         {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::MOUSE_MOVE, MouseEvent::CLICK,
          MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT, MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT})
        o.addEventListener<MouseEvent>(type, [&log, &o](MouseEvent& e) {
            // The target may differ from the object listening: on the stage, a press on a panel
            // logs "stage:mouseDown@upper". A target that is no display object is logged as "?".
            const auto* target = dynamic_cast<DisplayObject*>(e.target());
            log.push_back(o.name() + ":" + e.type() + "@" + (target ? target->name() : "?"));
        });
}

std::shared_ptr<Stage> makeStage() {
    return std::make_shared<Stage>(200, 100);
}

}  // namespace

// Listening on the stage alone is enough to see events aimed at the panels, because they bubble up
// to it.
TEST(InputRouter, PressMoveReleaseAndClickGoToTheTopmostTakerAndBubble) {
    testsupport::TestRuntime t;
    auto stage = makeStage();
    auto lower = panel("lower", 0, 0, 100, 100);
    auto upper = panel("upper", 50, 0, 100, 100);
    stage->addChild(lower);
    stage->addChild(upper);
    std::vector<std::string> log;
    listen(*stage, log);
    // Starts at -1, a value the press can't produce, so a listener that never ran would show.
    double localX = -1;
    upper->addEventListener<MouseEvent>(MouseEvent::MOUSE_DOWN, [&](MouseEvent& e) { localX = e.localX(); });

    // The point lies in both panels, since lower spans x 0 to 100 and upper 50 to 150. Upper was
    // added last and takes it, with local x 60 - 50 = 10.
    stage->input().press(60, 10);
    EXPECT_DOUBLE_EQ(localX, 10);
    stage->input().move(70, 10);
    stage->input().release(70, 10);
    EXPECT_EQ(
        log, (std::vector<std::string>{"stage:mouseOver@upper", "stage:mouseDown@upper",
                                       "stage:mouseMove@upper", "stage:mouseUp@upper", "stage:click@upper"}));
    log.clear();
    // Pressed on one object and released on another: no click.
    stage->input().press(70, 10);
    // At x 20 only lower is under the pointer. The release first updates what the pointer is over,
    // giving out and over, and only then sends the mouseUp.
    stage->input().release(20, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"stage:mouseDown@upper", "stage:mouseOut@upper",
                                             "stage:mouseOver@lower", "stage:mouseUp@lower"}));
    // Where nothing else takes the pointer, the stage does.
    log.clear();
    // x 180 is right of both panels, which end at 150, but still on the stage.
    stage->input().press(180, 50);
    stage->input().release(180, 50);
    EXPECT_EQ(log.back(), "stage:click@stage");
}

TEST(InputRouter, AReleaseOutsideThePressedObjectOrTheStageReachesTheStage) {
    testsupport::TestRuntime t;
    auto stage = makeStage();
    auto button = panel("button", 10, 10, 20, 20);
    stage->addChild(button);
    int stageReleases = 0;
    stage->addEventListener(MouseEvent::MOUSE_UP, [&](platform::Event&) { ++stageReleases; });
    // The button covers 10 to 30 both ways, so the press starts on it and the release at (150, 80)
    // lands on bare stage.
    stage->input().press(15, 15);
    stage->input().move(150, 80);
    stage->input().release(150, 80);
    EXPECT_EQ(stageReleases, 1);
    stage->input().press(15, 15);
    stage->input().move(-40, 500);  // dragged off the window
    // Leaving the 200 x 100 stage doesn't end the press; the button counts as down until the
    // release arrives.
    EXPECT_TRUE(stage->input().buttonDown());
    stage->input().release(-40, 500);
    EXPECT_EQ(stageReleases, 2);
    EXPECT_FALSE(stage->input().buttonDown());
}

TEST(InputRouter, ObjectsThatRefuseInputLetItThroughAndShapesBelongToTheirContainer) {
    testsupport::TestRuntime t;
    auto stage = makeStage();
    auto canvas = std::make_shared<Sprite>();
    canvas->setName("canvas");
    stage->addChild(canvas);
    // A holder that takes no input, around a clip: presses on the clip go to the canvas.
    auto holder = std::make_shared<Sprite>();
    holder->setName("holder");
    holder->setMouseEnabled(false);
    holder->setMouseChildren(false);
    holder->addChild(panel("pad", 0, 0, 100, 100));
    canvas->addChild(holder);
    // A cursor above everything that takes no input: presses go to what lies beneath.
    auto cursor = panel("cursor", 40, 40, 20, 20);
    cursor->setMouseEnabled(false);
    stage->addChild(cursor);
    // Returns the name of the object a press at the point is aimed at. The name stays empty if no
    // mouseDown reaches the stage.
    auto target = [&](double x, double y) -> std::string {
        std::string name;
        auto listening = stage->listen<MouseEvent>(MouseEvent::MOUSE_DOWN, [&](MouseEvent& e) {
            name = static_cast<DisplayObject*>(e.target())->name();
        });
        stage->input().press(x, y);
        stage->input().release(x, y);
        // Ends this call's listening, whose callback writes to the local name, before that
        // variable goes away.
        listening.reset();
        return name;
    };
    // The canvas draws nothing itself; it is hit through the pad inside the holder, and takes the
    // press because the holder and its children refuse it.
    EXPECT_EQ(target(10, 10), "canvas");
    // The cursor spans 40 to 60 both ways and lies on top here, yet the result is the same as
    // without it.
    EXPECT_EQ(target(50, 50), "canvas");

    // A shape on top of a sprite belongs to its own container, not to the sprite beneath it.
    auto group = std::make_shared<Sprite>();
    group->setName("group");
    group->addChild(panel("beneath", 120, 0, 50, 50));
    auto cover = std::make_shared<Shape>();
    cover->graphics().beginFill(0);
    cover->graphics().drawRect(120, 0, 50, 50);
    group->addChild(cover);
    stage->addChild(group);
    // The cover and the panel beneath fill the same box, x 120 to 170, so only their order decides
    // who is hit.
    EXPECT_EQ(target(130, 10), "group");
    // mouseChildren off: the container takes what its children are hit by.
    group->removeChild(cover);
    EXPECT_EQ(target(130, 10), "beneath");
    group->setMouseChildren(false);
    EXPECT_EQ(target(130, 10), "group");
    // Invisible objects take nothing; nor does what a mask or scroll rectangle cuts away.
    group->setVisible(false);
    // The pad ends at x 100, so with the group hidden nothing but the stage is left at x 130.
    EXPECT_EQ(target(130, 10), "stage");
    auto clipped = panel("clipped", 0, 0, 200, 100);
    clipped->setScrollRect(platform::Rectangle{0, 0, 30, 30});
    stage->addChild(clipped);
    EXPECT_EQ(target(20, 20), "clipped");
    // The panel is 200 x 100 and on top, but its scroll rectangle shows only 30 x 30, so this
    // point falls through to the pad and thus the canvas.
    EXPECT_EQ(target(50, 80), "canvas");
    auto masked = panel("masked", 100, 0, 100, 100);
    auto mask = std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(10, 10));
    // The 10 x 10 mask now covers x 190 to 200 and y 0 to 10. Of the two points below, both in the
    // masked panel's box, only (195, 5) lies in it.
    mask->setX(190);
    stage->addChild(mask);
    masked->setMask(mask);
    stage->addChild(masked);
    EXPECT_EQ(target(195, 5), "masked");
    EXPECT_EQ(target(150, 5), "stage");
}

// Moving from outer into its child inner sends outer no rollOut, since the pointer is still within
// outer's tree. Leaving both at once sends rollOut to the child before the parent.
TEST(InputRouter, RollOverAndOutFollowThePointerAlongTheTree) {
    testsupport::TestRuntime t;
    auto stage = makeStage();
    auto outer = panel("outer", 0, 0, 100, 100);
    auto inner = panel("inner", 10, 10, 20, 20);
    outer->addChild(inner);
    auto other = panel("other", 120, 0, 50, 50);
    stage->addChild(outer);
    stage->addChild(other);
    std::vector<std::string> log;
    for (DisplayObject* o : {outer.get(), inner.get(), other.get()})
        for (const char* type : {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT})
            o->addEventListener(type,
                                [&log, o](platform::Event& e) { log.push_back(o->name() + ":" + e.type()); });
    stage->input().move(50, 50);
    stage->input().move(15, 15);
    stage->input().move(16, 16);  // no change of object, no roll events
    stage->input().move(130, 10);
    // The pointer leaving the stage ends the hover on the last object, without a move to anywhere
    // else.
    stage->input().leave();
    EXPECT_EQ(log, (std::vector<std::string>{"outer:rollOver", "inner:rollOver", "inner:rollOut",
                                             "outer:rollOut", "other:rollOver", "other:rollOut"}));
}

TEST(InputRouter, DraggingKeepsTheGrabWithinBoundsAndTheHandShowsOverButtons) {
    testsupport::TestRuntime t;
    auto stage = makeStage();
    auto layer = std::make_shared<Sprite>();
    layer->setX(10);
    stage->addChild(layer);
    auto handle = panel("handle", 20, 20, 10, 10);
    layer->addChild(handle);
    stage->input().press(35, 25);  // 5 right and 5 down of the handle's corner
    handle->startDrag(false, platform::Rectangle{0, 0, 50, 40});
    // Keeping the grab offset of 5 puts the corner at (40, 30) on the stage, which is (30, 30) in
    // the layer, itself at x 10.
    stage->input().move(45, 35);
    EXPECT_DOUBLE_EQ(handle->x(), 30);
    EXPECT_DOUBLE_EQ(handle->y(), 30);
    // Unbounded, the handle would go to (175, 85) in the layer. The rectangle limits its position,
    // not its far edge, to 50 and 40.
    stage->input().move(190, 90);
    EXPECT_DOUBLE_EQ(handle->x(), 50);
    EXPECT_DOUBLE_EQ(handle->y(), 40);
    handle->stopDrag();
    stage->input().move(20, 20);
    EXPECT_DOUBLE_EQ(handle->x(), 50);

    // The pointer is at (20, 20), while the handle now lies at stage (60, 40) to (70, 50).
    EXPECT_EQ(stage->shownCursor(), platform::Cursor::Arrow);
    handle->setButtonMode(true);
    stage->input().move(65, 45);
    EXPECT_EQ(stage->shownCursor(), platform::Cursor::Hand);
    // The pointer doesn't move between these checks, so the shown cursor has to follow changed
    // settings at once.
    handle->setUseHandCursor(false);
    EXPECT_EQ(stage->shownCursor(), platform::Cursor::Arrow);
    stage->setCursorVisible(false);
    EXPECT_EQ(stage->shownCursor(), platform::Cursor::Hidden);
    stage->setCursorVisible(true);
    stage->setCursor(platform::Cursor::Hand);
    EXPECT_EQ(stage->shownCursor(), platform::Cursor::Hand);
    // The pointer at stage x 65 less the layer's 10 and the handle's 50 leaves 5.
    EXPECT_DOUBLE_EQ(handle->mouseX(), 5);
}
