/*
 * Runs the server program as a child process and follows its output through one pipe. The
 * constructor spawns it and blocks until drain, on a thread of its own, has found the listening
 * address or the end of the output. drain hands over what it gathers under the mutex, and stop
 * ends the child and collects its exit code.
 */
#include "tests/support/ServerProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace testsupport {

ServerProcess::ServerProcess(const std::string& executable, const std::filesystem::path& dataDir,
                             std::vector<std::string> more, int port) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args{executable, "--port", std::to_string(port), "--data", dataDir.string()};
    args.insert(args.end(), more.begin(), more.end());
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // After a failed spawn no one holds the write end once it is closed below, so drain meets the
    // end at once and the wait returns without an address.
    if (posix_spawn(&pid_, executable.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // While the parent kept this end open, read would never report the end of the output after the
    // child's exit.
    close(out[1]);
    output_ = out[0];
    reader_ = std::thread([this] { drain(); });

    // The address, or the end of the program; 60 s is far beyond what a start needs.
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(60), [this] { return ended_ || !url_.empty(); });
}

ServerProcess::~ServerProcess() {
    // The child ends first, which lets drain see the end and the join return; the descriptor
    // closes last because drain reads from it.
    stop();
    if (reader_.joinable()) reader_.join();
    if (output_ >= 0) close(output_);
}

void ServerProcess::drain() {
    char buffer[4096];
    std::string pending;
    for (;;) {
        const ssize_t n = read(output_, buffer, sizeof buffer);
        std::lock_guard lock(mutex_);
        if (n <= 0) {
            ended_ = true;
            changed_.notify_all();
            return;
        }
        written_.append(buffer, static_cast<std::size_t>(n));
        pending.append(buffer, static_cast<std::size_t>(n));
        // One read may bring half a line or several, so the unfinished rest stays in pending for
        // the next.
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            // Once the address is known, line_ keeps the line that carried it.
            if (!url_.empty()) continue;
            line_ = line;
            const auto at = line.find("listening on http://");
            if (at != std::string::npos) url_ = line.substr(line.find("http://"));
        }
        changed_.notify_all();
    }
}

int ServerProcess::port() const {
    return url_.empty() ? 0 : std::stoi(url_.substr(url_.rfind(':') + 1));
}

std::string ServerProcess::output() const {
    std::lock_guard lock(mutex_);
    return written_;
}

int ServerProcess::stop() {
    if (pid_ <= 0) return -1;
    if (!url_.empty()) kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    // A second call, such as the destructor's after a test's own, returns -1 and waits for
    // nothing.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testsupport
