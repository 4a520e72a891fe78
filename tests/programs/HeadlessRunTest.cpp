#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TestRuntime.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program with the arguments; returns its exit status and leaves stderr in errFile.
int runProgram(const std::string& args, const std::filesystem::path& errFile) {
    const std::string command = std::string(MUROVANT_EXE) + " " + args + " 2> '" + errFile.string() + "'";
    return std::system(command.c_str());
}

}  // namespace

TEST(HeadlessRun, EachEditionStartsAndRecordsItsNotifications) {
    testsupport::TestRuntime t;
    for (const char* edition : {"web", "android", "ios"}) {
        SCOPED_TRACE(edition);
        const auto notes = t.tempDir() / (std::string(edition) + ".txt");
        const auto err = t.tempDir() / "err.txt";
        const int status = runProgram(std::string("--headless --data-dir '") + (t.tempDir() / "data").string() +
                                          "' --edition " + edition +
                                          " --run-ms 500 --record-notifications '" + notes.string() + "'",
                                      err);
        ASSERT_EQ(status, 0) << readFile(err);
        const std::string recorded = readFile(notes);
        EXPECT_EQ(recorded.rfind("startup\t\n", 0), 0u) << recorded;
        const std::string log = readFile(err);
        EXPECT_NE(log.find("init Logger!"), std::string::npos) << log;
        const std::string version = std::string(edition) == "android" ? "AND" : std::string(edition) == "ios" ? "IOS" : "LNX";
        EXPECT_NE(log.find("OS: Linux version: " + version), std::string::npos) << log;
    }
}

TEST(HeadlessRun, BadOptionsAreRefusedWithUsage) {
    testsupport::TestRuntime t;
    const auto err = t.tempDir() / "err.txt";
    for (const char* args : {"--edition windows", "--stage 800", "--run-ms soon", "--param novalue", "--bogus"}) {
        EXPECT_NE(runProgram(std::string("--headless ") + args, err), 0) << args;
        EXPECT_NE(readFile(err).find("usage: murovant"), std::string::npos) << args;
    }
}
