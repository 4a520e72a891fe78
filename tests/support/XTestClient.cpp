/*
 * Drives and watches an SDL window over a second X connection, as a user at the screen would.
 * windowInfo() gets the window's X id and SDL's own connection, and origin() finds where the
 * window lies on the screen, since clicks and grabs work in screen coordinates. Xlib queues
 * requests, so the input methods end with XSync, which waits until the server has handled them.
 */
#include "tests/support/XTestClient.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace testsupport {

namespace {

SDL_SysWMinfo windowInfo(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL fills the structure only if it holds the version the caller was compiled with.
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(window, &info);
    return info;
}

// The window's top-left corner on the screen.
void origin(Display* display, SDL_Window* window, int& x, int& y) {
    Window child;
    XTranslateCoordinates(display, windowInfo(window).info.x11.window, DefaultRootWindow(display), 0, 0, &x,
                          &y, &child);
}

}  // namespace

XTestClient::XTestClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

XTestClient::~XTestClient() {
    if (display_) XCloseDisplay(display_);
}

void XTestClient::sync(SDL_Window* window) {
    XSync(windowInfo(window).info.x11.display, False);
    XSync(display_, False);
}

void XTestClient::focus(SDL_Window* window) {
    XSetInputFocus(display_, windowInfo(window).info.x11.window, RevertToParent, CurrentTime);
    XSync(display_, False);
}

void XTestClient::click(SDL_Window* window, int x, int y) {
    // With the window at (100, 50), a click at (10, 20) moves the pointer to (110, 70). The button
    // events carry no position, so the motion must come first.
    int left = 0, top = 0;
    origin(display_, window, left, top);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), left + x, top + y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

void XTestClient::key(const char* name) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(name));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
}

platform::BitmapData XTestClient::grab(SDL_Window* window) {
    int left = 0, top = 0, width = 0, height = 0;
    origin(display_, window, left, top);
    SDL_GetWindowSize(window, &width, &height);
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), left, top, width, height, AllPlanes, ZPixmap);
    if (!image) return {};
    platform::BitmapData out(width, height);
    // The low three bytes are taken as the colour and the top byte is set to opaque: 0x00336699
    // becomes 0xFF336699.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.setPixel32(x, y, 0xFF000000 | (XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return out;
}

}  // namespace testsupport
