#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Cursor.h"
#include "platform/log/Logger.h"
#include "platform/render/BitmapData.h"
#include "platform/render/IntRect.h"

namespace platform {

// A resizable desktop window that shows the CPU renderer's frame: the frame lives in a streaming
// texture of its size, into which only the changed areas are uploaded, drawn at one window pixel per
// stage pixel. It owns SDL's video subsystem for its lifetime.
class SdlWindow {
public:
    // Opens the video subsystem and a window of the size; null with SDL's reason when there is no
    // display to open it on.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height,
                                           std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    // The window's inside in pixels.
    int width() const;
    int height() const;

    // Uploads the changed areas of the frame (all of it when its size is new) and shows it.
    void present(const BitmapData& frame, const std::vector<IntRect>& changed);
    // Shows the last frame again, when the window system lost what the window showed.
    void presentAgain();
    // What the window shows: the last frame as drawn by SDL's renderer; empty before the first.
    BitmapData read();

    bool fullScreen() const;
    // Desktop full screen (the screen's own mode) or the normal window; false with SDL's reason.
    bool setFullScreen(bool full, std::string& error);

    Cursor cursor() const { return cursor_; }
    void setCursor(Cursor cursor);

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer);
    void draw();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    SDL_Cursor* arrow_;
    SDL_Cursor* hand_;
    Cursor cursor_ = Cursor::Arrow;
    Logger log{"platform.host.sdl::SdlWindow"};
};

}  // namespace platform
