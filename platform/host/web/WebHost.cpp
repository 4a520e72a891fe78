#include "platform/host/web/WebHost.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform/host/web/WebKeyMap.h"

namespace {

// The device pixels the canvas may hold: the frame is drawn on the CPU, so its cost grows with its
// area, and beyond about the pixels of 1920 x 1200 the replay and the paint screen fall short of 60
// frames a second. A denser screen whose canvas would be larger gets a lower density that fits, never
// below one pixel per CSS pixel.
constexpr double kPixelBudget = 1920.0 * 1200.0;

// The canvas's laid-out size in device pixels, so the game is drawn at the screen's own resolution
// within the pixel budget, and the pixels per CSS pixel it got.
// clang-format off
EM_JS(void, murovant_canvas_fit, (const char* selector, double budget, int* width, int* height, double* density), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const cssWidth = canvas.clientWidth, cssHeight = canvas.clientHeight;
    let ratio = window.devicePixelRatio || 1;
    let round = Math.round;
    if (cssWidth * cssHeight * ratio * ratio > budget) {
        ratio = Math.max(1, Math.sqrt(budget / (cssWidth * cssHeight)));
        if (ratio > 1) round = Math.floor;
    }
    const w = Math.max(1, round(cssWidth * ratio));
    const h = Math.max(1, round(cssHeight * ratio));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
    HEAPF64[density >> 3] = ratio;
});
// clang-format on

// The frame is opaque RGBA, so its bytes are the canvas's as they stand; only the changed rectangle is
// put.
// clang-format off
EM_JS(void, murovant_canvas_put,
      (const char* selector, const unsigned char* pixels, int frameWidth, int frameHeight, int x, int y, int w, int h), {
    const canvas = document.querySelector(UTF8ToString(selector));
    if (canvas.width !== frameWidth || canvas.height !== frameHeight) return;
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, frameWidth * frameHeight * 4),
                                frameWidth, frameHeight);
    canvas.getContext("2d").putImageData(image, 0, 0, x, y, w, h);
});
// clang-format on

// Where the canvas lies on the page, and its pixels per CSS pixel along each axis.
// clang-format off
EM_JS(void, murovant_canvas_box, (const char* selector, double* box), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const rect = canvas.getBoundingClientRect();
    HEAPF64[box >> 3] = rect.left;
    HEAPF64[(box >> 3) + 1] = rect.top;
    HEAPF64[(box >> 3) + 2] = rect.width > 0 ? canvas.width / rect.width : 1;
    HEAPF64[(box >> 3) + 3] = rect.height > 0 ? canvas.height / rect.height : 1;
});
// clang-format on

// A change of pixel density alone (browser zoom, a window moved to another screen) fires no resize
// everywhere: a media query on the current density turns it into one.
// clang-format off
EM_JS(void, murovant_watch_density, (), {
    const watch = () => {
        matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)").addEventListener("change", () => {
            window.dispatchEvent(new Event("resize"));
            watch();
        }, {once: true});
    };
    watch();
});
// clang-format on

// clang-format off
EM_JS(void, murovant_canvas_cursor, (const char* selector, const char* cursor), {
    document.querySelector(UTF8ToString(selector)).style.cursor = UTF8ToString(cursor);
});
// clang-format on

const char* cssCursor(platform::Cursor cursor) {
    switch (cursor) {
        case platform::Cursor::Hand:
            return "pointer";
        case platform::Cursor::Hidden:
            return "none";
        default:
            return "default";
    }
}

}  // namespace

namespace platform {

WebHost::WebHost(Runtime& runtime, std::shared_ptr<Stage> stage, std::string canvas)
    : runtime_(runtime), stage_(std::move(stage)), canvas_(std::move(canvas)) {
    const char* target = canvas_.c_str();
    emscripten_set_mousedown_callback(target, this, true, &WebHost::onMouse);
    emscripten_set_mouseleave_callback(target, this, true, &WebHost::onMouse);
    // Moves and releases count outside the canvas too while the button is held, as on the desktop.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebHost::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebHost::onMouse);
    emscripten_set_touchstart_callback(target, this, true, &WebHost::onTouch);
    emscripten_set_touchmove_callback(target, this, true, &WebHost::onTouch);
    emscripten_set_touchend_callback(target, this, true, &WebHost::onTouch);
    emscripten_set_touchcancel_callback(target, this, true, &WebHost::onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebHost::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebHost::onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebHost::onFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebHost::onFocus);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebHost::onResize);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true,
                                             &WebHost::onFullScreen);
    stage_->setDisplayStateHandler([this](const std::string& state) { applyDisplayState(state); });
    murovant_watch_density();
    fitCanvas();
    stage_->displayStateChanged(Stage::DISPLAY_NORMAL);
    updateCursor();
}

void WebHost::run() {
    // 0 frames per second: the browser's animation frames, which pause while the page is hidden.
    emscripten_set_main_loop_arg(&WebHost::frame, this, 0, 1);
    // The last argument above makes Emscripten leave run() by a JavaScript exception, so control
    // doesn't arrive here.
    __builtin_unreachable();
}

void WebHost::frame(void* host) {
    auto& self = *static_cast<WebHost*>(host);
    RunLoop& loop = self.runtime_.loop();
    // A turn may pass without completing a frame; the count shows it, and the canvas then keeps
    // its picture without a render.
    const auto before = loop.frameCount();
    loop.turn();
    if (loop.frameCount() != before) self.present();
    self.updateCursor();
}

void WebHost::present() {
    const auto changed = renderer_.render(*stage_);
    const BitmapData& frame = renderer_.frame();
    for (const IntRect& r : changed)
        murovant_canvas_put(canvas_.c_str(), reinterpret_cast<const unsigned char*>(frame.row(0)),
                            frame.width(), frame.height(), r.x, r.y, r.width, r.height);
}

void WebHost::fitCanvas() {
    int width = 0, height = 0;
    double density = 1;
    murovant_canvas_fit(canvas_.c_str(), kPixelBudget, &width, &height, &density);
    stage_->setSize(width, height, density);
}

void WebHost::toCanvas(double clientX, double clientY, double& x, double& y) const {
    double box[4] = {0, 0, 1, 1};
    murovant_canvas_box(canvas_.c_str(), box);
    x = (clientX - box[0]) * box[2];
    y = (clientY - box[1]) * box[3];
}

// The result tells the browser whether the event was consumed: true suppresses its default action.
int WebHost::onMouse(int type, const EmscriptenMouseEvent* event, void* host) {
    auto& self = *static_cast<WebHost*>(host);
    InputRouter& input = self.stage_->input();
    double x = 0, y = 0;
    self.toCanvas(event->clientX, event->clientY, x, y);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // The game knows one button.
            if (event->button != 0) return false;
            self.pressed_ = true;
            input.press(x, y);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // The window hears releases from the whole page. pressed_ lets through only one whose
            // press began on the canvas, so the stage gets a release for a press it knows.
            if (event->button != 0 || !self.pressed_) return false;
            self.pressed_ = false;
            input.release(x, y);
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            input.move(x, y);
            return false;
        case EMSCRIPTEN_EVENT_MOUSELEAVE:
            // During a drag the window's listener still delivers moves, so the pointer has not
            // left as far as the stage is concerned.
            if (!self.pressed_) input.leave();
            return false;
        default:
            return false;
    }
    self.updateCursor();
    // A press on the canvas must not start the browser's text selection or dragging.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

int WebHost::onTouch(int type, const EmscriptenTouchEvent* event, void* host) {
    auto& self = *static_cast<WebHost*>(host);
    InputRouter& input = self.stage_->input();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The list also holds fingers that are merely resting; only those that caused this event
        // count.
        if (!point.isChanged) continue;
        double x = 0, y = 0;
        self.toCanvas(point.clientX, point.clientY, x, y);
        // The first finger is the pointer; others are ignored until it is lifted.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && self.touch_ < 0) {
            // The move comes first, so the stage has the pointer under the finger when the press
            // arrives. If finger 3 is the pointer and finger 4 lands, touch_ stays 3 and finger 4
            // matches neither branch.
            self.touch_ = point.identifier;
            input.move(x, y);
            input.press(x, y);
        } else if (point.identifier == self.touch_) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                input.move(x, y);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                // A cancelled touch ends like a lifted one, so the stage isn't left with a press
                // that never ends. Unlike a mouse, a lifted finger hovers nowhere, hence the leave
                // after the release.
                self.touch_ = -1;
                input.release(x, y);
                input.leave();
            }
        }
    }
    // No emulated mouse events, no scrolling or zooming of the page under the finger.
    return true;
}

int WebHost::onKey(int type, const EmscriptenKeyboardEvent* event, void* host) {
    auto& self = *static_cast<WebHost*>(host);
    KeyboardRouter& keyboard = self.stage_->keyboard();
    // The physical place identifies the key because its character can change while it is held: a
    // key pressed as "a" may be released as "A" once Shift is down.
    const std::string place = event->code;
    auto held = self.held_.find(place);
    if (type == EMSCRIPTEN_EVENT_KEYUP) {
        // A key whose down was not sent, or that was forgotten when the window lost focus, sends
        // no key-up.
        if (held == self.held_.end()) return false;
        const std::uint32_t code = held->second;
        self.held_.erase(held);
        keyboard.keyUp(code, event->shiftKey, event->ctrlKey, event->altKey);
        return true;
    }
    // Browsers repeat key-down while a key is held. A repeat reuses the first code, so one key
    // can't go down under two codes and come up under one.
    const auto code = held != self.held_.end() ? std::optional<std::uint32_t>(held->second)
                                               : WebKeyMap::codeOf(event->key, event->code);
    bool handled = false;
    if (code) {
        self.held_[place] = *code;
        keyboard.keyDown(*code, event->shiftKey, event->ctrlKey, event->altKey);
        handled = true;
    }
    // Text is separate from the key code: one event can send both, and a key without a code can
    // still type.
    const std::string text = WebKeyMap::typedText(event->key, event->ctrlKey, event->metaKey);
    // The call stands before the "or", so a key-down already handled doesn't keep the text from
    // being delivered.
    if (!text.empty()) handled = keyboard.text(text) || handled;
    self.updateCursor();
    // The browser's own shortcuts (reloading, copying) stay the browser's.
    return handled && !event->ctrlKey && !event->metaKey;
}

int WebHost::onFocus(int type, const EmscriptenFocusEvent*, void* host) {
    auto& self = *static_cast<WebHost*>(host);
    if (type == EMSCRIPTEN_EVENT_BLUR) {
        // The keyboard router releases every held key itself.
        self.held_.clear();
        self.stage_->keyboard().windowFocus(false);
    } else {
        self.stage_->keyboard().windowFocus(true);
    }
    return false;
}

int WebHost::onResize(int, const EmscriptenUiEvent*, void* host) {
    static_cast<WebHost*>(host)->fitCanvas();
    return false;
}

// Also runs when the user leaves full screen through the browser, so the stage learns of changes
// it didn't ask for. The size is fitted first, so the stage already has it when it hears of the
// new state.
int WebHost::onFullScreen(int, const EmscriptenFullscreenChangeEvent* event, void* host) {
    auto& self = *static_cast<WebHost*>(host);
    self.fullScreen_ = event->isFullscreen;
    self.fitCanvas();
    self.stage_->displayStateChanged(self.fullScreen_ ? self.fullScreenState_ : Stage::DISPLAY_NORMAL);
    return false;
}

// Any state other than normal counts as full screen, and the exact one is remembered for the
// change event, which knows only whether the page is full screen.
void WebHost::applyDisplayState(const std::string& state) {
    const bool full = state != Stage::DISPLAY_NORMAL;
    if (full) fullScreenState_ = state;
    // The browser sends no change event when nothing changes, so the stage is answered at once.
    // This also covers a switch from one full-screen state to another.
    if (full == fullScreen_) {
        stage_->displayStateChanged(fullScreen_ ? fullScreenState_ : Stage::DISPLAY_NORMAL);
        return;
    }
    // Browsers grant full screen only inside a user's input: a request from elsewhere waits for the
    // next one. The stage learns the new state from the change event.
    const EMSCRIPTEN_RESULT result =
        full ? emscripten_request_fullscreen(canvas_.c_str(), true) : emscripten_exit_fullscreen();
    // Deferred is no failure: the request waits for the user's next input.
    if (result != EMSCRIPTEN_RESULT_SUCCESS && result != EMSCRIPTEN_RESULT_DEFERRED)
        log.warn("can't {0} full screen (result {1})", full ? "enter" : "leave", result);
}

void WebHost::updateCursor() {
    const Cursor shown = stage_->shownCursor();
    // Runs after each frame and many inputs, so the page's style is touched only on a change. As
    // cursor_ starts as Auto, the canvas keeps the page's own cursor style until the stage shows
    // another one.
    if (shown == cursor_) return;
    cursor_ = shown;
    murovant_canvas_cursor(canvas_.c_str(), cssCursor(shown));
}

}  // namespace platform
