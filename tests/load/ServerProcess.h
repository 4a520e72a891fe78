#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace testload {

// The server program (murovant-server) as a child process on a free port. Its first line names the
// address it listens on; the rest of its output is read and dropped, so it never waits on a full pipe.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& program, const std::filesystem::path& dataDir,
                  const std::vector<std::string>& arguments = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // "http://127.0.0.1:PORT"; empty when the program did not start listening.
    const std::string& url() const { return url_; }
    pid_t pid() const { return pid_; }
    // SIGTERM, then the exit status (-1 after a signal, or when it has ended already).
    int stop();
    // SIGKILL: the server ends at once, wherever it was.
    void kill();
    // Its resident memory (VmRSS) in bytes; 0 once it has ended.
    std::size_t residentBytes() const;
    // The processor time it has used, in seconds; 0 once it has ended.
    double cpuSeconds() const;

private:
    int end(int signal);

    pid_t pid_ = -1;
    int output_ = -1;
    std::string url_;
    std::thread drain_;
};

}  // namespace testload
