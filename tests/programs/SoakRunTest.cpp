#include <gtest/gtest.h>

#include <string>

#include "tests/load/SoakRun.h"
#include "tests/support/TestRuntime.h"

namespace {

// A few seconds of the soak against the program players run, in the sanitizer build: the mix of
// requests from many clients at once gets no error, and everything answered is there afterwards. Its
// speed and memory are for the soak command (murovant-soak) on an optimised build to judge.
TEST(SoakRun, AShortMixedLoadGetsNoErrorAndKeepsEveryAnsweredUpload) {
    testsupport::TestRuntime t;
    testload::SoakRun::Options options;
    options.serverProgram = MUROVANT_SERVER_EXE;
    options.dataDir = t.tempDir() / "community";
    options.clients = 8;
    options.duration = std::chrono::seconds(4);
    options.keptBombings = 2;
    options.idleReads = 10;
    std::string report;
    const auto outcome =
        testload::SoakRun(options, [&](const std::string& line) { report += line + "\n"; }).run();
    ASSERT_TRUE(outcome.started) << report;
    EXPECT_GT(outcome.requests, 100u) << report;
    EXPECT_EQ(outcome.errors, 0u) << report;
    EXPECT_GE(outcome.uploadsKept, 16u) << report;
    EXPECT_TRUE(outcome.uploadsWhole) << report;
}

}  // namespace
