/*
 * Runs an Xvfb process and learns its display number through a pipe. The constructor spawns the
 * program with the write end as descriptor 3, then blocks until a line or the end of the pipe
 * arrives. The destructor stops the process and waits for it, so no zombie stays. useForWindows()
 * only sets environment variables, so it must come before SDL opens its video.
 */
#include "tests/support/XvfbServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace testsupport {

namespace {

constexpr const char* kProgram = "/usr/bin/Xvfb";

}  // namespace

bool XvfbServer::installed() {
    return access(kProgram, X_OK) == 0;
}

XvfbServer::XvfbServer() {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        error_ = "no pipe for Xvfb";
        return;
    }
    // The server writes its display number to this descriptor when it accepts connections.
    const int serverEnd = 3;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], serverEnd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string fd = std::to_string(serverEnd);
    std::vector<std::string> args = {kProgram,      "-displayfd", fd,    "-screen", "0",
                                     "1280x800x24", "-nolisten",  "tcp", "-noreset"};
    // These pointers lead into args, so args must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, kProgram, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy of the write end open, a server that died early would never bring the pipe to
    // its end, and the read below would hang.
    close(ready[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(ready[0]);
        error_ = "can't start " + std::string(kProgram);
        return;
    }
    std::string number;
    char c;
    while (read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    if (number.empty())
        error_ = "Xvfb ended without taking a display";
    else
        display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
    // pid_ is -1 when nothing was spawned, and kill() with -1 would signal every process this user
    // may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

void XvfbServer::useForWindows() const {
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
}

}  // namespace testsupport
