/*
 * Checks which of its states a button shows as the pointer enters, presses, drags off and returns,
 * and when that makes a click. Pointer input goes through the stage, and the state on show is read
 * back as the button's first child. The later tests cover a disabled button and one that is gone
 * before the release.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "tests/support/TestRuntime.h"

using platform::Shape;
using platform::SimpleButton;

namespace {

std::shared_ptr<Shape> square(double size) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFFFFFF);
    s->graphics().drawRect(0, 0, size, size);
    s->graphics().endFill();
    return s;
}

}  // namespace

TEST(SimpleButton, ShowsUpOverAndDownAndTakesThePointerByItsHitState) {
    testsupport::TestRuntime t;
    auto stage = std::make_shared<platform::Stage>(100, 100);
    auto up = square(20), over = square(20), down = square(20);
    auto button = std::make_shared<SimpleButton>(up, over, down, square(30));  // a larger hit area
    button->setX(10);
    button->setY(10);
    stage->addChild(button);
    int clicks = 0;
    button->addEventListener(platform::MouseEvent::CLICK, [&](platform::Event&) { ++clicks; });
    auto shown = [&] { return button->getChildAt(0); };

    EXPECT_EQ(shown(), up);
    // (35, 35) is (25, 25) in the button, past the 20 of the drawn square but within the 30 of the
    // hit state.
    stage->input().move(35, 35);  // outside the up state, inside the hit state
    EXPECT_EQ(button->state(), SimpleButton::State::Over);
    EXPECT_EQ(shown(), over);
    EXPECT_EQ(stage->shownCursor(), platform::Cursor::Hand);
    stage->input().press(35, 35);
    EXPECT_EQ(shown(), down);
    stage->input().move(80, 80);  // held and dragged off
    EXPECT_EQ(shown(), up);
    stage->input().move(20, 20);
    // The press is still held, so coming back shows the down state again without a new press.
    EXPECT_EQ(shown(), down);
    stage->input().release(20, 20);
    EXPECT_EQ(shown(), over);
    EXPECT_EQ(clicks, 1);
    // Released elsewhere: back up, no click.
    stage->input().press(20, 20);
    stage->input().move(90, 90);
    stage->input().release(90, 90);
    stage->input().move(20, 20);
    // The release elsewhere ended the hold, so this return gives over and not down.
    EXPECT_EQ(shown(), over);
    EXPECT_EQ(clicks, 1);
    // One state is a child at a time, and the hit state isn't among the children.
    EXPECT_EQ(button->numChildren(), 1);
}

TEST(SimpleButton, ADisabledButtonStaysUpWithoutTheHandButStillReportsClicks) {
    testsupport::TestRuntime t;
    auto stage = std::make_shared<platform::Stage>(100, 100);
    auto up = square(20);
    auto button = std::make_shared<SimpleButton>(up, square(20), square(20));  // no hit state: the shown one
    stage->addChild(button);
    int clicks = 0;
    button->addEventListener(platform::MouseEvent::CLICK, [&](platform::Event&) { ++clicks; });
    button->setEnabled(false);
    stage->input().move(5, 5);
    stage->input().press(5, 5);
    EXPECT_EQ(button->getChildAt(0), up);
    EXPECT_EQ(stage->shownCursor(), platform::Cursor::Arrow);
    stage->input().release(5, 5);
    // setEnabled(false) changes the look alone; it takes setMouseEnabled(false) to stop the
    // clicks.
    EXPECT_EQ(clicks, 1);
    button->setMouseEnabled(false);
    stage->input().press(5, 5);
    stage->input().release(5, 5);
    EXPECT_EQ(clicks, 1);
    stage->input().move(50, 50);
    EXPECT_EQ(button->getChildAt(0), up);
}

TEST(SimpleButton, ButtonsGoneWhileHeldLeaveTheReleaseAlone) {
    testsupport::TestRuntime t;
    auto stage = std::make_shared<platform::Stage>(100, 100);
    auto button = std::make_shared<SimpleButton>(square(20));
    stage->addChild(button);
    stage->input().press(5, 5);
    stage->removeChild(button);  // a screen closes on the press
    // This drops the test's own reference after the stage has let go of the button. The release
    // must then cope with a pressed object that is gone, and still reach the stage once.
    button.reset();
    int releases = 0;
    stage->addEventListener(platform::MouseEvent::MOUSE_UP, [&](platform::Event&) { ++releases; });
    stage->input().release(5, 5);
    EXPECT_EQ(releases, 1);
}
