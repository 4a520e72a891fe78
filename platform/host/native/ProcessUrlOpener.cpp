/*
 * Starts one child process per address and remembers its pid in running_ until the child has been
 * waited for. Without that wait an ended child would stay in the process table as a zombie. reap
 * does the waiting for both callers: reapEnded polls with WNOHANG, waitForAll blocks with 0.
 */
#include "platform/host/native/ProcessUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace platform {

ProcessUrlOpener::ProcessUrlOpener(std::string program) : program_(std::move(program)) {}

ProcessUrlOpener::~ProcessUrlOpener() {
    reapEnded();
}

bool ProcessUrlOpener::open(const std::string& address, const std::string& target) {
    reapEnded();
    // argv takes writable char pointers, so the strings are copied.
    std::string program = program_;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, and looks up a program name without a slash in
    // PATH.
    const int error = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        log.error("cannot start {0}: {1}", program_, std::strerror(error));
        return false;
    }
    running_.push_back(pid);
    return true;
}

void ProcessUrlOpener::waitForAll() {
    for (pid_t pid : running_)
        reap(pid, 0);
    running_.clear();
}

void ProcessUrlOpener::reapEnded() {
    running_.erase(
        std::remove_if(running_.begin(), running_.end(), [this](pid_t pid) { return reap(pid, WNOHANG); }),
        running_.end());
}

bool ProcessUrlOpener::reap(pid_t pid, int options) {
    int status = 0;
    pid_t ended;
    do
        ended = waitpid(pid, &status, options);
    while (ended < 0 && errno == EINTR);
    if (ended == 0) return false;
    if (ended == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
        log.warn("{0} could not open the address (exit status {1})", program_, WEXITSTATUS(status));
    else if (ended == pid && WIFSIGNALED(status))
        log.warn("{0} was ended by signal {1}", program_, WTERMSIG(status));
    // A waitpid that failed also counts as ended, so a pid that can't be waited for doesn't stay
    // in running_.
    return true;
}

}  // namespace platform
