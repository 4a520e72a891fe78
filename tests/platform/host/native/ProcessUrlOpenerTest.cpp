/*
 * Checks that an address is handed to an outside program as it stands and that failures are
 * logged. open() tells only whether the program started, so waitForAll() has to come before a test
 * looks at what the program wrote or how it ended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/host/native/ProcessUrlOpener.h"
#include "tests/support/TestRuntime.h"

using platform::Level;
using platform::ProcessUrlOpener;

namespace {

// A stand-in for the system's opener that writes its argument count and arguments to a file.
std::filesystem::path writeRecorder(const std::filesystem::path& dir) {
    const auto script = dir / "record-open";
    // printf repeats its format for each argument, so every one gets its own line after the count.
    // An address split at its space would give a count above 1.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (dir / "args").string()
                          << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

std::string readFile(const std::filesystem::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

}  // namespace

TEST(ProcessUrlOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    testsupport::TestRuntime t;
    ProcessUrlOpener opener(writeRecorder(t.tempDir()).string());
    // A shell would split this at the space and the semicolon and run touch, leaving the file
    // pwned behind.
    const std::string address =
        "https://example.org/?u=a b&c;touch '" + (t.tempDir() / "pwned").string() + "' $(id)";
    ASSERT_TRUE(opener.open(address, "_blank"));
    opener.waitForAll();
    EXPECT_EQ(readFile(t.tempDir() / "args"), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(t.tempDir() / "pwned"));
}

TEST(ProcessUrlOpener, ReportsAProgramThatCannotStartOrFails) {
    testsupport::TestRuntime t;
    ProcessUrlOpener missing((t.tempDir() / "no-such-opener").string());
    EXPECT_FALSE(missing.open("https://example.org/", "_blank"));
    EXPECT_TRUE(t.log().contains("cannot start", Level::Error, "platform.host.native::ProcessUrlOpener"));

    // The false command starts normally and exits with 1, so open() succeeds and the failure shows
    // only in the log.
    ProcessUrlOpener failing("false");
    EXPECT_TRUE(failing.open("https://example.org/", "_blank"));
    failing.waitForAll();
    EXPECT_TRUE(t.log().contains("could not open the address (exit status 1)", Level::Warn,
                                 "platform.host.native::ProcessUrlOpener"));
}
