/*
 * Feeds keys, text, window focus and display state changes to an 800 x 480 stage as a host would,
 * and checks the events that come out. A fixture puts one focusable box on the stage and logs what
 * the stage and the box hear in a shared list, in order. Tests clear that list between steps so
 * that each comparison covers one step only. The last test checks key names on their own, without
 * a stage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/FocusEvent.h"
#include "platform/display/FullScreenEvent.h"
#include "platform/display/Keyboard.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEvent.h"
#include "tests/support/TestRuntime.h"

using platform::Event;
using platform::Keyboard;
using platform::KeyboardEvent;

namespace {

// A 100 x 100 box that takes focus, like a text input field.
class Field : public platform::Sprite {
public:
    Field() {
        // The filled box gives the pointer something to hit, so that a press at (50, 50) can hand
        // over focus.
        graphics().beginFill(0xFF0000);
        graphics().drawRect(0, 0, 100, 100);
        graphics().endFill();
    }
    bool acceptsFocus() const override { return true; }
};

// The log has to be compared in the order of dispatch, so both objects write to the same list,
// with the listener's name in front.
struct KeyboardRouterTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<Field> field = std::make_shared<Field>();
    std::vector<std::string> seen;

    // The field is named before the loop, because each listener copies the name its object has at
    // that moment.
    void SetUp() override {
        field->setName("field");
        stage->addChild(field);
        for (auto* dispatcher : {static_cast<platform::DisplayObject*>(stage.get()),
                                 static_cast<platform::DisplayObject*>(field.get())}) {
            const std::string who = dispatcher->name();
            for (const char* type : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP,
                                     platform::TextEvent::TEXT_INPUT, platform::FocusEvent::FOCUS_IN,
                                     platform::FocusEvent::FOCUS_OUT, Event::ACTIVATE, Event::DEACTIVATE})
                dispatcher->addEventListener(type, [this, who](Event& e) {
                    // The stage hears bubbling events a second time. Only bubbled key downs are
                    // kept for it, which is why one key on the field logs "field keyDown 66" and
                    // "stage keyDown 66" but its text logs one line.
                    if (e.currentTarget() != e.target() && who == "stage" &&
                        e.type() != KeyboardEvent::KEY_DOWN)
                        return;
                    std::string line = who + " " + e.type();
                    // Key events add their key code and text events their text; the others are
                    // logged by name and type alone.
                    if (auto* key = dynamic_cast<KeyboardEvent*>(&e))
                        line += " " + std::to_string(key->keyCode());
                    if (auto* text = dynamic_cast<platform::TextEvent*>(&e)) line += " " + text->text();
                    seen.push_back(line);
                });
        }
    }
};

}  // namespace

TEST_F(KeyboardRouterTest, KeysGoToTheStageUntilAPressGivesAFieldFocus) {
    stage->keyboard().keyDown(Keyboard::SPACE);
    EXPECT_EQ(seen, (std::vector<std::string>{"stage keyDown 32"}));
    seen.clear();

    // The press alone moves the focus; it logs "field focusIn", the first line of the comparison
    // below.
    stage->input().press(50, 50);
    stage->input().release(50, 50);
    EXPECT_EQ(stage->focus(), field.get());
    stage->keyboard().keyDown(Keyboard::B);
    stage->keyboard().text("bé");
    EXPECT_EQ(seen, (std::vector<std::string>{"field focusIn", "field keyDown 66", "stage keyDown 66",
                                              "field textInput bé"}));
    seen.clear();

    // The field ends at 100 both ways, so this point hits nothing that accepts focus.
    stage->input().press(500, 400);  // bare stage: the focus goes
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"field focusOut"}));

    stage->setFocus(field.get());
    stage->removeChild(field);  // focus on an object off the stage counts as none
    EXPECT_EQ(stage->focus(), nullptr);
}

TEST_F(KeyboardRouterTest, LosingTheWindowReleasesHeldKeysFirst) {
    stage->keyboard().keyDown(Keyboard::SPACE);
    stage->keyboard().keyDown(Keyboard::Z);
    // Z is released before the window loses focus, so only the space bar, code 32, is still held
    // and gets a keyUp.
    stage->keyboard().keyUp(Keyboard::Z);
    seen.clear();
    stage->keyboard().windowFocus(false);
    // A repeated loss of focus must add nothing: no second keyUp and no second deactivate.
    stage->keyboard().windowFocus(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"stage keyUp 32", "stage deactivate"}));
    EXPECT_FALSE(stage->keyboard().isDown(Keyboard::SPACE));
    seen.clear();
    // Regaining the window doesn't press the released key again.
    stage->keyboard().windowFocus(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"stage activate"}));
}

TEST_F(KeyboardRouterTest, ACancelledKeyTellsTheHostToLeaveIt) {
    stage->addEventListener<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [](KeyboardEvent& e) {
        if (e.keyCode() == Keyboard::BACK) e.preventDefault();
    });
    // keyDown returns false when a listener prevented the default, and true for a key that nobody
    // cancelled.
    EXPECT_FALSE(stage->keyboard().keyDown(Keyboard::BACK));
    EXPECT_TRUE(stage->keyboard().keyDown(Keyboard::MENU));
}

TEST_F(KeyboardRouterTest, DisplayStatesAndTheirEvents) {
    std::vector<bool> changes;
    stage->addEventListener<platform::FullScreenEvent>(
        platform::FullScreenEvent::FULL_SCREEN,
        [&](platform::FullScreenEvent& e) { changes.push_back(e.fullScreen()); });
    stage->setDisplayState(platform::Stage::DISPLAY_FULL_SCREEN);  // no host: at once
    stage->setDisplayState(platform::Stage::DISPLAY_FULL_SCREEN_INTERACTIVE);
    // An unknown state is ignored and the one before it stays.
    stage->setDisplayState("sideways");
    EXPECT_EQ(stage->displayState(), platform::Stage::DISPLAY_FULL_SCREEN_INTERACTIVE);

    std::string asked;
    // With a handler set, a request only goes to the handler; the stage keeps its state until
    // displayStateChanged confirms the new one.
    stage->setDisplayStateHandler([&](const std::string& state) { asked = state; });
    stage->setDisplayState(platform::Stage::DISPLAY_NORMAL);
    EXPECT_EQ(asked, platform::Stage::DISPLAY_NORMAL);
    EXPECT_TRUE(stage->isFullScreen());  // until the host reports the change
    stage->displayStateChanged(platform::Stage::DISPLAY_NORMAL);
    // Going from one full-screen state to the other sends no event, so two requests gave a single
    // true, and the return to normal gave the false.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST(Keyboard, KeyNames) {
    // Names match whatever their case, as "z" and "B" show, and a digit gives its character code,
    // such as 55 for "7".
    const struct {
        const char* name;
        std::uint32_t code;
    } cases[] = {{"z", 90}, {"B", 66}, {"7", 55}, {"Space", 32}, {"ESCAPE", 27}, {"back", Keyboard::BACK}};
    for (const auto& c : cases)
        EXPECT_EQ(Keyboard::codeOf(c.name), c.code) << c.name;
    // Unknown and empty names give no code at all, rather than a code of 0.
    EXPECT_FALSE(Keyboard::codeOf("Hyper"));
    EXPECT_FALSE(Keyboard::codeOf(""));
}
