#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/log/Logger.h"
#include "platform/system/UrlOpener.h"

namespace platform {

// Opens addresses with the system's opener program (xdg-open), started directly, without a shell,
// with the address as its one argument, so no character of the address can change what runs. It does
// not wait for the program (it may stay until the browser closes); ended programs are reaped at the
// next open and when the opener goes. The window target has no meaning for the system's opener.
class ProcessUrlOpener : public UrlOpener {
public:
    explicit ProcessUrlOpener(std::string program = "xdg-open");
    ~ProcessUrlOpener() override;

    // False when the program could not be started.
    bool open(const std::string& address, const std::string& target) override;
    // Blocks until every program started so far has ended; for tests and an orderly shutdown.
    void waitForAll();

private:
    void reapEnded();
    // True once the program has ended; a failure of the program is logged. options: for waitpid.
    bool reap(pid_t pid, int options);

    std::string program_;
    std::vector<pid_t> running_;
    Logger log{"platform.host.native::ProcessUrlOpener"};
};

}  // namespace platform
