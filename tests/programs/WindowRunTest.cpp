/*
 * Runs the program with a real window on an Xvfb display and checks that its screenshots match
 * those of a headless run with the same options. The fixture supplies the temporary folder and the
 * X server, and SetUp decides whether the test body runs at all. A separate test without the
 * fixture removes the display and checks how the program refuses to start.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/render/ImageDecoder.h"
#include "tests/programs/ProgramRun.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/XvfbServer.h"

using testsupport::readFile;
using testsupport::runProgram;

namespace {

// An ASSERT can't be used in a function that returns a value, so a failed decode is recorded with
// EXPECT and an empty bitmap is returned.
platform::BitmapData decodeFile(const std::filesystem::path& file) {
    const std::string png = readFile(file);
    auto decoded =
        platform::ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
    EXPECT_TRUE(decoded.bitmap) << file << ": " << decoded.error;
    return decoded.bitmap ? *decoded.bitmap : platform::BitmapData();
}

// The window tests, each on an X server of its own.
struct WindowRunOnXvfb : ::testing::Test {
    testsupport::TestRuntime t;
    testsupport::XvfbServer xvfb;
    // The initializer uses t, so t has to stay declared above it.
    std::filesystem::path err = t.tempDir() / "err.txt";

    // A skip or a failed ASSERT in SetUp keeps the test body from running. A machine without Xvfb
    // therefore skips these tests, while an installed Xvfb that doesn't start fails them.
    void SetUp() override {
        if (!testsupport::XvfbServer::installed())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): no window tests";
        ASSERT_TRUE(xvfb.started()) << xvfb.error();
        xvfb.useForWindows();
    }
};

}  // namespace

TEST_F(WindowRunOnXvfb, TheWindowShowsWhatTheHeadlessRunShows) {
    // Both runs get the same options, so any difference between the pictures comes from the way
    // they are shown.
    const std::string common =
        " --stage 320x200 --run-ms 400 --data-dir '" + (t.tempDir() / "data").string() + "'";
    const auto windowShot = t.tempDir() / "window.png";
    const auto headlessShot = t.tempDir() / "headless.png";
    ASSERT_EQ(runProgram("--screenshot '" + windowShot.string() + "'" + common, err), 0) << readFile(err);
    ASSERT_EQ(runProgram("--headless --screenshot '" + headlessShot.string() + "'" + common, err), 0)
        << readFile(err);
    const auto shown = decodeFile(windowShot);
    EXPECT_EQ(shown.width(), 320);
    EXPECT_EQ(shown.height(), 200);
    EXPECT_EQ(testsupport::maxDifference(shown, decodeFile(headlessShot)), 0);
}

TEST_F(WindowRunOnXvfb, TheSplashShowsInTheWindowAndItsIntroStartsTheLoading) {
    const auto notes = t.tempDir() / "notes.txt";
    // Long enough on the real clock, with a wide margin for a busy machine, for the intro (2 s), the
    // loading, the splash's fade-out (1.5 s after the start routing) and the main menu's fade-in (after
    // 2 s, 0.7 s long) to have ended, so both runs show the same still picture.
    const std::string common =
        " --edition web --stage 640x384 --run-ms 12000 --data-dir '" + (t.tempDir() / "data").string() + "'";
    const auto windowShot = t.tempDir() / "window.png";
    const auto headlessShot = t.tempDir() / "headless.png";
    ASSERT_EQ(runProgram("--record-notifications '" + notes.string() + "' --screenshot '" +
                             windowShot.string() + "'" + common,
                         err),
              0)
        << readFile(err);
    EXPECT_NE(readFile(notes).find("\nLOAD_ASSETS\t\n"), std::string::npos) << readFile(notes);
    ASSERT_EQ(runProgram("--headless --screenshot '" + headlessShot.string() + "'" + common, err), 0)
        << readFile(err);
    EXPECT_EQ(testsupport::maxDifference(decodeFile(windowShot), decodeFile(headlessShot)), 0);
}

TEST(WindowRun, WithoutADisplayTheProgramPointsToHeadless) {
    testsupport::TestRuntime t;
    // The program inherits this process's environment, so the variables have to be removed before
    // runProgram.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    const auto err = t.tempDir() / "err.txt";
    const auto notes = t.tempDir() / "notes.txt";
    const int status = runProgram("--record-notifications '" + notes.string() + "' --data-dir '" +
                                      (t.tempDir() / "data").string() + "'",
                                  err);
    // WEXITSTATUS has a meaning only after a normal exit, so a crash has to be ruled out first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string message = readFile(err);
    EXPECT_NE(message.find("murovant: can't open a window: "), std::string::npos) << message;
    EXPECT_NE(message.find("--headless"), std::string::npos) << message;
    // Nothing of the game started.
    EXPECT_FALSE(std::filesystem::exists(notes));
}
