#pragma once

#include <SDL.h>

#include <string>

#include "platform/render/BitmapData.h"

typedef struct _XDisplay Display;

namespace testsupport {

// A test's own connection to an X server: input made through XTest, which the server delivers as if
// it came from the mouse and keyboard, and pixels read back from the screen.
class XTestClient {
public:
    explicit XTestClient(const std::string& display);
    ~XTestClient();
    XTestClient(const XTestClient&) = delete;
    XTestClient& operator=(const XTestClient&) = delete;

    bool connected() const { return display_ != nullptr; }

    // Everything the SDL window asked its server for (drawing included) has been done, and everything
    // this client asked for too.
    void sync(SDL_Window* window);
    // The keyboard goes to the window, as a window manager gives it to the window clicked.
    void focus(SDL_Window* window);
    // A left click at a point of the window.
    void click(SDL_Window* window, int x, int y);
    // A key press and release by its X key name ("b", "Escape").
    void key(const char* name);
    // What the screen shows of the window's inside, as an opaque bitmap.
    platform::BitmapData grab(SDL_Window* window);

private:
    Display* display_;
};

}  // namespace testsupport
