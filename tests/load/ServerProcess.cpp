#include "tests/load/ServerProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testload {

ServerProcess::ServerProcess(const std::filesystem::path& program, const std::filesystem::path& dataDir,
                             std::vector<std::string> more, int port) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args{program.string(), "--port", std::to_string(port), "--data",
                                  dataDir.string()};
    args.insert(args.end(), more.begin(), more.end());
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    output_ = out[0];
    reader_ = std::thread([this] { drain(); });

    // The address, or the end of the program; 60 s is far beyond what a start needs.
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(60), [this] { return ended_ || !url_.empty(); });
}

ServerProcess::~ServerProcess() {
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
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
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
    // A program that did not listen is ending by itself.
    return end(url_.empty() ? 0 : SIGTERM);
}

void ServerProcess::kill() {
    end(SIGKILL);
}

int ServerProcess::end(int signal) {
    if (pid_ <= 0) return -1;
    if (signal != 0) ::kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::size_t ServerProcess::residentBytes() const {
    if (pid_ <= 0) return 0;
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            std::size_t kb = 0;
            status >> kb;
            return kb * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

double ServerProcess::cpuSeconds() const {
    if (pid_ <= 0) return 0;
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command's closing parenthesis, from the third on; user and system time are
    // the 14th and 15th.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace testload
