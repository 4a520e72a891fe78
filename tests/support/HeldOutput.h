#pragma once

#include <gtest/gtest.h>

namespace testsupport {

// Holds what each test writes to stderr (logs, the programs it starts, assert and sanitizer reports)
// in a file of its own, and passes it on only when the test fails, or the process dies during it: a
// passing test prints no logs. One per process, made by the test programs' main.
class HeldOutput : public ::testing::EmptyTestEventListener {
public:
    HeldOutput();
    ~HeldOutput() override;
    HeldOutput(const HeldOutput&) = delete;
    HeldOutput& operator=(const HeldOutput&) = delete;

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    // Copies what is held to the real stderr; safe in a signal handler.
    static void release();
    static void releaseAndAbort(int signal);
};

}  // namespace testsupport
