#include "tests/load/ServerProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace testload {

ServerProcess::ServerProcess(const std::filesystem::path& program, const std::filesystem::path& dataDir,
                             const std::vector<std::string>& arguments) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args{program.string(), "--port", "0", "--data", dataDir.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    output_ = out[0];

    std::string line;
    char c;
    pollfd ready{output_, POLLIN, 0};
    // 30 s for the program to start, far beyond what it needs.
    while (poll(&ready, 1, 30000) == 1 && read(output_, &c, 1) == 1 && c != '\n')
        line += c;
    const auto at = line.find("http://");
    if (at != std::string::npos) url_ = line.substr(at);
    drain_ = std::thread([fd = output_] {
        char buffer[4096];
        while (read(fd, buffer, sizeof buffer) > 0) {
        }
    });
}

ServerProcess::~ServerProcess() {
    stop();
    if (drain_.joinable()) drain_.join();
    if (output_ >= 0) close(output_);
}

int ServerProcess::stop() {
    return end(SIGTERM);
}

void ServerProcess::kill() {
    end(SIGKILL);
}

int ServerProcess::end(int signal) {
    if (pid_ <= 0) return -1;
    ::kill(pid_, signal);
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
