// The desktop host. SdlHostTest runs on SDL's dummy video driver, a window without a display, so it
// runs on any machine: event mapping, display states, presenting. SdlHostXvfbTest opens a real window
// on an X server of the test's own and compares what the screen shows, and where input from the
// server lands, with the headless host given the same scene.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/FullScreenEvent.h"
#include "platform/display/Keyboard.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextEvent.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/render/ImageDecoder.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/XTestClient.h"
#include "tests/support/XvfbServer.h"

using platform::Keyboard;
using platform::KeyboardEvent;
using platform::MouseEvent;
using platform::Stage;

namespace {

// Takes focus, like a text input field.
class Field : public platform::Sprite {
public:
    bool acceptsFocus() const override { return true; }
};

template <class T>
std::shared_ptr<T> filled(const char* name, double x, double y, double w, double h, std::uint32_t rgb,
                          double alpha = 1) {
    auto o = std::make_shared<T>();
    o->setName(name);
    o->setX(x);
    o->setY(y);
    o->graphics().beginFill(rgb, alpha);
    o->graphics().drawRect(0, 0, w, h);
    o->graphics().endFill();
    return o;
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode place, Uint16 mod = KMOD_NONE,
                   bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = place;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event buttonEvent(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motionEvent(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event windowEvent(Uint8 which, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

struct SdlHostTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::unique_ptr<platform::SdlWindow> window;
    std::shared_ptr<Stage> stage;
    std::unique_ptr<platform::SdlHost> host;
    std::vector<std::string> seen;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window = platform::SdlWindow::open("test", 200, 100, error);
        ASSERT_TRUE(window) << error;
        stage = std::make_shared<Stage>(200, 100);
        host = std::make_unique<platform::SdlHost>(t.runtime(), stage, *window);
        for (const char* type : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP})
            stage->addEventListener<KeyboardEvent>(type, [this](KeyboardEvent& e) {
                seen.push_back(e.type() + " " + std::to_string(e.keyCode()) + (e.shiftKey() ? " shift" : "") +
                               (e.ctrlKey() ? " ctrl" : ""));
            });
        for (const char* type :
             {platform::Event::ACTIVATE, platform::Event::DEACTIVATE, platform::Event::RESIZE})
            stage->addEventListener(type, [this](platform::Event& e) { seen.push_back(e.type()); });
    }

    void press(SDL_Keycode sym, SDL_Scancode place, Uint16 mod = KMOD_NONE) {
        host->handle(keyEvent(SDL_KEYDOWN, sym, place, mod));
        host->handle(keyEvent(SDL_KEYUP, sym, place, mod));
    }
};

}  // namespace

TEST_F(SdlHostTest, KeysReachTheStageWithTheGamesCodes) {
    const struct {
        SDL_Keycode sym;
        SDL_Scancode place;
        Uint16 mod;
        std::string expected;  // the key-down's code and flags, which the key-up repeats; "" for none
    } cases[] = {
        {SDLK_b, SDL_SCANCODE_B, KMOD_NONE, "66"},
        {SDLK_z, SDL_SCANCODE_Z, KMOD_LSHIFT, "90 shift"},
        // The layout decides: the key in Q's place of an AZERTY keyboard is A.
        {SDLK_a, SDL_SCANCODE_Q, KMOD_NONE, "65"},
        // A Cyrillic layout's letter keys fall back to their place.
        {0x0438, SDL_SCANCODE_B, KMOD_NONE, "66"},
        {SDLK_7, SDL_SCANCODE_7, KMOD_NONE, "55"},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_RCTRL, "32 ctrl"},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, "13"},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, "13"},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, "8"},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, "46"},
        {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, "9"},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, "37"},
        {SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, "38"},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, "39"},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, "40"},
        {SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, "36"},
        {SDLK_END, SDL_SCANCODE_END, KMOD_NONE, "35"},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT, "16 shift"},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL, "17 ctrl"},
        {SDLK_RALT, SDL_SCANCODE_RALT, KMOD_NONE, "18"},
        {SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, "122"},
        // The phone keys' stand-ins.
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, std::to_string(Keyboard::BACK)},
        {SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, std::to_string(Keyboard::MENU)},
        {SDLK_F3, SDL_SCANCODE_F3, KMOD_NONE, std::to_string(Keyboard::SEARCH)},
        // Keys without a code reach nothing.
        {SDLK_F5, SDL_SCANCODE_F5, KMOD_NONE, ""},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, KMOD_NONE, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sym);
        seen.clear();
        press(c.sym, c.place, c.mod);
        if (c.expected.empty())
            EXPECT_TRUE(seen.empty());
        else
            EXPECT_EQ(seen, (std::vector<std::string>{"keyDown " + c.expected, "keyUp " + c.expected}));
    }
}

TEST_F(SdlHostTest, EscapeIsBackWithoutFocusAndEveryKeyUpMatchesItsDown) {
    auto field = std::make_shared<Field>();
    stage->addChild(field);
    // Down while nothing has focus, up after a field took it: both are Back.
    host->handle(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    stage->setFocus(field.get());
    host->handle(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, true));
    host->handle(keyEvent(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    // An up without its down (the key went down before the window had focus) is dropped.
    host->handle(keyEvent(SDL_KEYUP, SDLK_m, SDL_SCANCODE_M));
    const std::string back = std::to_string(Keyboard::BACK);
    EXPECT_EQ(seen, (std::vector<std::string>{"keyDown " + back, "keyDown " + back, "keyUp " + back,
                                              "keyDown 27", "keyUp 27"}));

    // Focus loss releases held keys once: SDL's own key-up that follows it is not passed on.
    seen.clear();
    host->handle(keyEvent(SDL_KEYDOWN, SDLK_b, SDL_SCANCODE_B));
    host->handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    host->handle(keyEvent(SDL_KEYUP, SDLK_b, SDL_SCANCODE_B));
    host->handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(seen, (std::vector<std::string>{"keyDown 66", "keyUp 66", "deactivate", "activate"}));
}

TEST_F(SdlHostTest, PointerTextAndCursorFollowTheEvents) {
    auto pad = filled<platform::Sprite>("pad", 10, 10, 50, 50, 0x00FF00);
    pad->setButtonMode(true);
    stage->addChild(pad);
    for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP,
                             MouseEvent::CLICK, MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT})
        pad->addEventListener<MouseEvent>(type, [this](MouseEvent& e) {
            seen.push_back(e.type() + " " + std::to_string(int(e.stageX())) + "," +
                           std::to_string(int(e.stageY())));
        });
    stage->addEventListener<platform::TextEvent>(
        platform::TextEvent::TEXT_INPUT,
        [this](platform::TextEvent& e) { seen.push_back("text " + e.text()); });

    host->handle(motionEvent(20, 30));
    EXPECT_EQ(window->cursor(), platform::Cursor::Hand);
    host->handle(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 21, 30));
    host->handle(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 22, 31));
    // The other buttons and the wheel mean nothing to the game.
    host->handle(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 22, 31));
    host->handle(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 22, 31));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    host->handle(wheel);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "\xC3\xA9");
    host->handle(text);
    host->handle(windowEvent(SDL_WINDOWEVENT_LEAVE));
    EXPECT_EQ(window->cursor(), platform::Cursor::Arrow);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"rollOver 20,30", "mouseMove 20,30", "mouseDown 21,30",
                                        "mouseUp 22,31", "click 22,31", "text \xC3\xA9", "rollOut 22,31"}));

    stage->setCursorVisible(false);
    host->handle(motionEvent(100, 80));
    EXPECT_EQ(window->cursor(), platform::Cursor::Hidden);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    stage->setCursorVisible(true);
    host->handle(motionEvent(101, 80));
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(SdlHostTest, PresentsChangedAreasAndTheWholeFrameAfterAResize) {
    auto back = filled<platform::Sprite>("back", 0, 0, 200, 100, 0x336699);
    auto pad = filled<platform::Sprite>("pad", 10, 10, 40, 30, 0xFF8800);
    stage->addChild(back);
    stage->addChild(pad);
    // A renderer of its own draws everything: damage is kept in the display objects, for one renderer.
    auto everything = [&] {
        platform::CpuRenderer reference;
        reference.render(*stage);
        return reference.frame();
    };
    host->present();
    EXPECT_TRUE(window->read() == everything());

    // Only the pad's old and new places are uploaded; the rest of the texture must still be right.
    pad->setX(120);
    pad->setAlpha(0.5);
    host->present();
    EXPECT_TRUE(window->read() == everything());

    SDL_SetWindowSize(window->handle(), 260, 140);
    host->processEvents(0);
    EXPECT_EQ(stage->stageWidth(), 260);
    EXPECT_EQ(stage->stageHeight(), 140);
    back->setWidth(260);
    host->present();
    EXPECT_EQ(window->read().width(), 260);
    EXPECT_TRUE(window->read() == everything());
    EXPECT_EQ(seen, std::vector<std::string>{"resize"});

    host->handle(SDL_Event{SDL_QUIT});
    EXPECT_TRUE(t.loop().stopRequested());
}

TEST_F(SdlHostTest, RunEndsWhenTheProgramAsksToStop) {
    // As the phone editions' close() does; the run's first turn runs it.
    t.loop().callLater(0, [this] { t.loop().requestStop(); });
    host->run();
    EXPECT_TRUE(t.loop().stopRequested());
}

TEST_F(SdlHostTest, DisplayStatesSwitchTheWindowAndFollowTheWindowManager) {
    std::vector<bool> changes;
    stage->addEventListener<platform::FullScreenEvent>(
        platform::FullScreenEvent::FULL_SCREEN,
        [&](platform::FullScreenEvent& e) { changes.push_back(e.fullScreen()); });

    // The window manager puts the window in full screen: the game hears of it.
    std::string error;
    ASSERT_TRUE(window->setFullScreen(true, error)) << error;
    host->processEvents(0);
    EXPECT_EQ(stage->displayState(), Stage::DISPLAY_FULL_SCREEN);
    EXPECT_EQ(stage->stageWidth(), window->width());
    ASSERT_TRUE(window->setFullScreen(false, error)) << error;
    host->processEvents(0);
    EXPECT_EQ(stage->displayState(), Stage::DISPLAY_NORMAL);

    stage->setDisplayState(Stage::DISPLAY_FULL_SCREEN_INTERACTIVE);
    EXPECT_TRUE(window->fullScreen());
    EXPECT_EQ(stage->displayState(), Stage::DISPLAY_FULL_SCREEN_INTERACTIVE);
    stage->setDisplayState(Stage::DISPLAY_FULL_SCREEN);
    EXPECT_TRUE(window->fullScreen());
    EXPECT_EQ(stage->displayState(), Stage::DISPLAY_FULL_SCREEN);
    stage->setDisplayState(Stage::DISPLAY_NORMAL);
    EXPECT_FALSE(window->fullScreen());
    EXPECT_EQ(stage->displayState(), Stage::DISPLAY_NORMAL);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
}

namespace {

// A background, a half-transparent circle, a line, a field and a button partly under a sprite that
// refuses input, so a click there passes through to the button.
void buildScene(Stage& stage) {
    stage.addChild(filled<platform::Sprite>("background", 0, 0, 150, 110, 0x336699));
    auto circle = std::make_shared<platform::Shape>();
    circle->graphics().beginFill(0xFF2200, 0.5);
    circle->graphics().drawCircle(60, 50, 35);
    circle->graphics().endFill();
    circle->graphics().lineStyle(3, 0xFFFF00);
    circle->graphics().moveTo(5, 100);
    circle->graphics().lineTo(150, 20);
    stage.addChild(circle);
    stage.addChild(filled<Field>("field", 10, 120, 80, 20, 0xFFFFFF));
    auto button = filled<platform::Sprite>("button", 100, 60, 50, 30, 0x22AA44);
    button->setButtonMode(true);
    stage.addChild(button);
    auto cover = filled<platform::Sprite>("cover", 90, 70, 30, 30, 0x000000, 0.4);
    cover->setMouseEnabled(false);
    stage.addChild(cover);
}

std::string nameOf(const platform::Event& e) {
    return static_cast<const platform::DisplayObject*>(e.target())->name();
}

struct SdlHostXvfbTest : ::testing::Test {
    // Declared in the order of making; ended the other way round, the X server last.
    std::unique_ptr<testsupport::XvfbServer> xvfb;
    std::unique_ptr<testsupport::TestRuntime> t;
    std::shared_ptr<Stage> headlessStage;
    std::unique_ptr<platform::HeadlessHost> headless;
    std::unique_ptr<platform::SdlWindow> window;
    std::shared_ptr<Stage> windowStage;
    std::unique_ptr<platform::SdlHost> host;
    std::unique_ptr<testsupport::XTestClient> x;

    void SetUp() override {
        if (!testsupport::XvfbServer::installed())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): no window tests";
        xvfb = std::make_unique<testsupport::XvfbServer>();
        ASSERT_TRUE(xvfb->started()) << xvfb->error();
        xvfb->useForWindows();
        t = std::make_unique<testsupport::TestRuntime>();
        headlessStage = std::make_shared<Stage>(160, 150);
        headless = std::make_unique<platform::HeadlessHost>(t->runtime(), headlessStage);
        std::string error;
        window = platform::SdlWindow::open("test", 160, 150, error);
        ASSERT_TRUE(window) << error;
        windowStage = std::make_shared<Stage>(160, 150);
        host = std::make_unique<platform::SdlHost>(t->runtime(), windowStage, *window);
        buildScene(*headlessStage);
        buildScene(*windowStage);
        x = std::make_unique<testsupport::XTestClient>(xvfb->display());
        ASSERT_TRUE(x->connected());
    }

    // Handles the window's events until done holds; false when it did not within a few seconds.
    bool processUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 100 && !done(); ++i)
            host->processEvents(50);
        return done();
    }

    // The window's picture as the X server shows it, once SDL's drawing has reached the server.
    platform::BitmapData shown() {
        host->present();
        x->sync(window->handle());
        return x->grab(window->handle());
    }
};

}  // namespace

TEST_F(SdlHostXvfbTest, TheWindowShowsTheHeadlessPicture) {
    EXPECT_EQ(testsupport::maxDifference(shown(), headless->frame()), 0);

    // Only the changed areas go to the window now.
    for (Stage* stage : {headlessStage.get(), windowStage.get()}) {
        auto button = stage->getChildByName("button");
        button->setX(button->x() - 37);
        button->setAlpha(0.6);
    }
    EXPECT_EQ(testsupport::maxDifference(shown(), headless->frame()), 0);

    // A resize by the window system; the whole frame is new.
    SDL_SetWindowSize(window->handle(), 200, 170);
    ASSERT_TRUE(processUntil([&] { return windowStage->stageWidth() == 200; }));
    EXPECT_EQ(windowStage->stageHeight(), 170);
    headless->resize(200, 170);
    EXPECT_EQ(testsupport::maxDifference(shown(), headless->frame()), 0);

    // What the program's --screenshot writes with a window.
    const auto file = t->tempDir() / "window.png";
    std::string error;
    ASSERT_TRUE(host->screenshot(file, error)) << error;
    const std::string png = testsupport::readFile(file);
    const auto decoded =
        platform::ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
    ASSERT_TRUE(decoded.bitmap) << decoded.error;
    EXPECT_EQ(testsupport::maxDifference(*decoded.bitmap, headless->frame()), 0);
}

TEST_F(SdlHostXvfbTest, ClicksAndKeysFromTheServerReachTheSameObjectsAsHeadless) {
    shown();
    std::vector<std::string> headlessClicks, windowClicks;
    headlessStage->addEventListener<MouseEvent>(MouseEvent::CLICK,
                                                [&](MouseEvent& e) { headlessClicks.push_back(nameOf(e)); });
    windowStage->addEventListener<MouseEvent>(MouseEvent::CLICK,
                                              [&](MouseEvent& e) { windowClicks.push_back(nameOf(e)); });

    // On the button under the cover, on the button, on the background, on the stage's bare part.
    const int points[][2] = {{105, 80}, {140, 65}, {20, 20}, {155, 140}};
    for (const auto& p : points) {
        headless->click(p[0], p[1]);
        x->click(window->handle(), p[0], p[1]);
        const size_t before = windowClicks.size();
        EXPECT_TRUE(processUntil([&] { return windowClicks.size() > before; })) << p[0] << "," << p[1];
    }
    EXPECT_EQ(headlessClicks, (std::vector<std::string>{"button", "button", "background", "stage"}));
    EXPECT_EQ(windowClicks, headlessClicks);

    // Typing into the field the click gave focus: the key and the character of the server's layout.
    std::vector<std::string> keys;
    windowStage->addEventListener<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [&](KeyboardEvent& e) {
        keys.push_back(nameOf(e) + " " + std::to_string(e.keyCode()));
    });
    windowStage->addEventListener<platform::TextEvent>(
        platform::TextEvent::TEXT_INPUT,
        [&](platform::TextEvent& e) { keys.push_back(nameOf(e) + " text " + e.text()); });
    x->click(window->handle(), 30, 130);
    ASSERT_TRUE(processUntil([&] { return windowStage->focus() != nullptr; }));
    x->focus(window->handle());
    x->key("b");
    x->key("Escape");
    ASSERT_TRUE(processUntil([&] { return keys.size() >= 3; }));
    // Without focus, Escape is the phone's Back key.
    x->click(window->handle(), 20, 20);
    ASSERT_TRUE(processUntil([&] { return windowStage->focus() == nullptr; }));
    x->key("Escape");
    ASSERT_TRUE(processUntil([&] { return keys.size() >= 4; }));
    EXPECT_EQ(keys, (std::vector<std::string>{"field 66", "field text b", "field 27",
                                              "stage " + std::to_string(platform::Keyboard::BACK)}));
}
