/*
 * Opens an SDL window with a renderer and keeps the last frame in a texture, which present()
 * updates and draw() copies to the window. Because the texture stays between presents,
 * presentAgain() and read() work without the caller's pixels; while there is no texture the first
 * does nothing and the second returns an empty bitmap. open() starts the video subsystem and hands
 * it to the object, whose destructor ends it after everything made from it is gone.
 */
#include "platform/host/sdl/SdlWindow.h"

namespace platform {

namespace {

// BitmapData's bytes lie in memory as R, G, B, A; the frame is opaque, so premultiplied is plain.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGBA32;

// SDL falls back to drivers that show nothing when there is no display; they serve only when asked for
// by name (SDL_VIDEODRIVER), as tests do.
bool showsNothingUnasked(const std::string& driver) {
    // The hint may be a list of drivers, so the name is searched for inside it: "x11,dummy" counts
    // as asking for dummy.
    if (driver != "offscreen" && driver != "dummy" && driver != "evdev") return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return !asked || std::string(asked).find(driver) == std::string::npos;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height,
                                           std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (showsNothingUnasked(driver)) {
        error = "no display found (SDL has only its \"" + driver + "\" video driver, which shows nothing)";
        // No SdlWindow exists yet to do it in its destructor, so each failure after the start
        // gives the subsystem back here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The click that brings the window to the front reaches the game too, as a tap would on a phone.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    // Without a window no renderer is tried, so the one test below covers both failures. The
    // reason is copied before the clean-up, whose SDL calls could replace it.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        error = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
}

// Takes ownership of both handles. A system cursor can be null where the platform has none, so its
// users check it first.
SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window),
      renderer_(renderer),
      arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) log.info("drawing with SDL's {0} renderer", info.name);
}

// Releases from the inside out: the texture belongs to the renderer, and the renderer draws into
// the window.
SdlWindow::~SdlWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (hand_) SDL_FreeCursor(hand_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last part of SDL in use also ends what SDL started for all (its D-Bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

int SdlWindow::width() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int SdlWindow::height() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

void SdlWindow::present(const BitmapData& frame, const std::vector<IntRect>& changed) {
    if (frame.isEmpty()) return;
    std::vector<IntRect> upload;
    // A new texture has no defined content, so the changed areas are not enough and the whole
    // frame is uploaded.
    if (!texture_ || frame.width() != textureWidth_ || frame.height() != textureHeight_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, kFrameFormat, SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                     frame.height());
        if (!texture_) {
            log.error("no texture of {0}x{1} pixels: {2}", frame.width(), frame.height(), SDL_GetError());
            // With texture_ null, the next present tries to create it again.
            textureWidth_ = textureHeight_ = 0;
            return;
        }
        textureWidth_ = frame.width();
        textureHeight_ = frame.height();
        upload.push_back(frame.rect());
    } else {
        // Clipping keeps the reads below inside the frame: a rectangle at x -5 of width 20 becomes
        // x 0 of width 15. One wholly outside becomes empty and is skipped.
        for (const IntRect& r : changed)
            upload.push_back(r.intersection(frame.rect()));
    }
    for (const IntRect& r : upload) {
        if (r.isEmpty()) continue;
        const SDL_Rect area{r.x, r.y, r.width, r.height};
        // The source starts at the area's first pixel, but the pitch is that of a full frame row,
        // so SDL steps correctly from row to row: 3200 bytes for a frame 800 pixels wide.
        SDL_UpdateTexture(texture_, &area, frame.row(r.y) + r.x, frame.width() * 4);
    }
    draw();
}

void SdlWindow::presentAgain() {
    if (texture_) draw();
}

void SdlWindow::draw() {
    // The renderer's back buffer is undefined after a present, so every present draws the whole texture.
    const SDL_Rect area{0, 0, textureWidth_, textureHeight_};
    // Black shows wherever the window is larger than the last frame, as it can be during a resize.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &area);
    SDL_RenderPresent(renderer_);
}

// Draws the texture once more without presenting it, since the pixels are read from the back
// buffer, which can't be relied on after a present.
BitmapData SdlWindow::read() {
    if (!texture_) return {};
    const SDL_Rect area{0, 0, textureWidth_, textureHeight_};
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &area);
    BitmapData out(textureWidth_, textureHeight_);
    if (SDL_RenderReadPixels(renderer_, &area, kFrameFormat, out.pixelsForWriting(), textureWidth_ * 4) !=
        0) {
        log.error("can't read the window's pixels: {0}", SDL_GetError());
        return {};
    }
    return out;
}

bool SdlWindow::fullScreen() const {
    // The desktop full-screen flag contains this bit, so the test holds for both of SDL's
    // full-screen kinds.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlWindow::setFullScreen(bool full, std::string& error) {
    if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
    error = SDL_GetError();
    return false;
}

void SdlWindow::setCursor(Cursor cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    if (cursor == Cursor::Hidden) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    // Every cursor other than Hand and Hidden shows as the arrow.
    SDL_Cursor* shown = cursor == Cursor::Hand ? hand_ : arrow_;
    if (shown) SDL_SetCursor(shown);
    // Ends an earlier Hidden; setting the shape alone would leave the pointer invisible.
    SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace platform
