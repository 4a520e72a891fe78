#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

// An X server of a test's own (Debian's xvfb), on a free display number that the server picks and
// reports once it takes clients, so nothing waits on time. Stopped when this goes out of scope.
class XvfbServer {
public:
    // Whether the Xvfb program is installed; tests that need it skip without it.
    static bool installed();

    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool started() const { return !display_.empty(); }
    // Why the server did not start.
    const std::string& error() const { return error_; }
    // ":N"
    const std::string& display() const { return display_; }

    // Points this process and the programs it starts at the server, on SDL's X11 driver and its
    // software renderer: no test depends on the machine's OpenGL, and Mesa's drivers leak at teardown
    // from modules that LeakSanitizer can no longer name (so can't be told to ignore).
    void useForWindows() const;

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace testsupport
