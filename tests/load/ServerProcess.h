#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testload {

// The server program (murovant-server) as a child process, started on a port (0: a free one) with its
// data folder and further arguments. A thread reads all it writes (its first line names the address
// it listens on), so its output never fills a pipe and holds it up; the whole output stays readable.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& program, const std::filesystem::path& dataDir,
                  std::vector<std::string> more = {}, int port = 0);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // "http://127.0.0.1:PORT"; empty when the program did not start listening.
    const std::string& url() const { return url_; }
    int port() const;
    // The last line it wrote before it listened or ended: the address, or why it ended.
    const std::string& line() const { return line_; }
    // Everything written so far.
    std::string output() const;
    // SIGTERM when it listens, then the exit status (-1 after a signal, or when it has ended already).
    int stop();
    // SIGKILL: the server ends at once, wherever it was.
    void kill();
    // Its resident memory (VmRSS) in bytes; 0 once it has ended.
    std::size_t residentBytes() const;
    // The processor time it has used, in seconds; 0 once it has ended.
    double cpuSeconds() const;

private:
    void drain();
    int end(int signal);

    pid_t pid_ = -1;
    int output_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string written_;
    bool ended_ = false;
    std::string url_;
    std::string line_;
};

}  // namespace testload
