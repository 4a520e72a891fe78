#include "tests/support/HeldOutput.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

// The sanitizers' hook, called after their report and before the process ends; weak, so that a build
// without sanitizers links too.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace testsupport {

namespace {

// Plain descriptors, for the signal handler: the file that takes stderr, and stderr as it was.
int held = -1;
int realStderr = -1;

}  // namespace

HeldOutput::HeldOutput() {
    char name[] = "/tmp/murovant-test-output-XXXXXX";
    held = mkstemp(name);
    unlink(name);
    realStderr = dup(STDERR_FILENO);
    // An assert or an uncaught exception ends the process in the middle of a test: its report and
    // the test's output go out before it does. Sanitizers report through their own hook.
    std::signal(SIGABRT, releaseAndAbort);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(release);
}

HeldOutput::~HeldOutput() {
    std::signal(SIGABRT, SIG_DFL);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
    close(realStderr);
    close(held);
}

void HeldOutput::OnTestStart(const ::testing::TestInfo&) {
    std::cerr.flush();
    std::fflush(stderr);
    dup2(held, STDERR_FILENO);
}

void HeldOutput::OnTestEnd(const ::testing::TestInfo& test) {
    std::cerr.flush();
    std::fflush(stderr);
    dup2(realStderr, STDERR_FILENO);
    if (test.result()->Failed()) {
        // After GoogleTest's own lines about the failure, which go to stdout.
        std::fflush(stdout);
        release();
    }
    // Emptied, so that a death between tests releases nothing of a passed one.
    if (ftruncate(held, 0) == 0) lseek(held, 0, SEEK_SET);
}

void HeldOutput::release() {
    static char buffer[4096];
    if (lseek(held, 0, SEEK_SET) != 0) return;
    for (ssize_t got; (got = read(held, buffer, sizeof buffer)) > 0;)
        for (ssize_t done = 0, wrote; done < got; done += wrote)
            if ((wrote = write(realStderr, buffer + done, static_cast<size_t>(got - done))) <= 0) return;
}

void HeldOutput::releaseAndAbort(int signal) {
    release();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace testsupport
