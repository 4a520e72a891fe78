#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/log/Logger.h"
#include "platform/render/CpuRenderer.h"

struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenTouchEvent;
struct EmscriptenFocusEvent;
struct EmscriptenUiEvent;
struct EmscriptenFullscreenChangeEvent;

namespace platform {

// The browser host: runs a stage in a canvas of the page. The canvas has as many pixels as the page
// lays it out in device pixels (CSS size times the pixel density) while they stay within a pixel
// budget, beyond which the density is lowered to fit, and the stage follows its size and density;
// the mouse, the first touch, the keyboard, the window's focus and full screen become the stage's
// input; its shown cursor is the canvas's. Each animation frame turns the run loop once and puts what
// changed into the canvas. The host lives until the page goes.
class WebHost {
public:
    // canvas is a CSS selector ("#murovant").
    WebHost(Runtime& runtime, std::shared_ptr<Stage> stage, std::string canvas);
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Hands the program to the browser's animation frames; does not return.
    [[noreturn]] void run();

private:
    static void frame(void* host);
    static int onMouse(int type, const EmscriptenMouseEvent* event, void* host);
    static int onTouch(int type, const EmscriptenTouchEvent* event, void* host);
    static int onKey(int type, const EmscriptenKeyboardEvent* event, void* host);
    static int onFocus(int type, const EmscriptenFocusEvent* event, void* host);
    static int onResize(int type, const EmscriptenUiEvent* event, void* host);
    static int onFullScreen(int type, const EmscriptenFullscreenChangeEvent* event, void* host);

    void present();
    void fitCanvas();
    void applyDisplayState(const std::string& state);
    void updateCursor();
    // Page coordinates (CSS pixels) into the canvas's pixels.
    void toCanvas(double clientX, double clientY, double& x, double& y) const;

    Runtime& runtime_;
    std::shared_ptr<Stage> stage_;
    std::string canvas_;
    CpuRenderer renderer_;
    bool fullScreen_ = false;
    std::string fullScreenState_ = Stage::DISPLAY_FULL_SCREEN;
    int touch_ = -1;
    bool pressed_ = false;
    Cursor cursor_ = Cursor::Auto;
    // The code each held key went down with, by the key's place, so its key-up matches.
    std::unordered_map<std::string, std::uint32_t> held_;
    Logger log{"platform.host.web::WebHost"};
};

}  // namespace platform
