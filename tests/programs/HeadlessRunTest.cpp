#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/render/ImageDecoder.h"
#include "tests/programs/ProgramRun.h"
#include "tests/support/TestRuntime.h"

using testsupport::runProgram;

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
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

TEST(HeadlessRun, ScriptsScreenshotsAndTreeDumps) {
    testsupport::TestRuntime t;
    const auto dir = t.tempDir();
    const auto err = dir / "err.txt";
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    const auto shot = dir / "out.png";
    ASSERT_EQ(runProgram("--headless --stage 800x480 --screenshot '" + shot.string() + "'" + data, err), 0)
        << readFile(err);
    const std::string png = readFile(shot);
    const auto picture =
        platform::ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
    ASSERT_TRUE(picture.bitmap) << picture.error;
    EXPECT_EQ(picture.bitmap->width(), 800);
    EXPECT_EQ(picture.bitmap->height(), 480);

    const auto script = dir / "script.txt";
    const auto middle = dir / "middle.png";
    std::ofstream(script)
        << "# a short journey\nmove 10 10\nclick 400 240\ndrag 10 10 300 200 100\nkey Z down\n"
           "type hello\nwait 250\nresize 640 400\nscreenshot "
        << middle.string() << "\n";
    const auto tree = dir / "tree.txt";
    ASSERT_EQ(
        runProgram("--headless --script '" + script.string() + "' --dump-tree '" + tree.string() + "'" + data,
                   err),
        0)
        << readFile(err);
    const std::string middlePng = readFile(middle);
    const auto resized = platform::ImageDecoder::decode(
        reinterpret_cast<const std::uint8_t*>(middlePng.data()), middlePng.size());
    ASSERT_TRUE(resized.bitmap) << resized.error;
    EXPECT_EQ(resized.bitmap->width(), 640);
    const std::string dump = readFile(tree);
    EXPECT_EQ(dump.rfind("stage\tStage\ttrue\t", 0), 0u) << dump;
    EXPECT_NE(dump.find("\nstage.main\tMainWeb\t"), std::string::npos) << dump;

    // A mistake in the script stops the run before it starts.
    std::ofstream(script) << "click 1 1\nscreenshot " << (dir / "never.png").string() << "\njump\n";
    EXPECT_EQ(WEXITSTATUS(runProgram("--headless --script '" + script.string() + "'" + data, err)), 2);
    EXPECT_NE(readFile(err).find("line 3: unknown command \"jump\""), std::string::npos) << readFile(err);
    EXPECT_FALSE(std::filesystem::exists(dir / "never.png"));
    EXPECT_NE(runProgram("--script '" + script.string() + "'", err), 0);
    EXPECT_NE(readFile(err).find("need --headless"), std::string::npos);
    EXPECT_EQ(WEXITSTATUS(runProgram(
                  "--headless --screenshot '" + (dir / "no" / "such.png").string() + "'" + data, err)),
              1);
    EXPECT_NE(readFile(err).find("screenshot: can't write"), std::string::npos) << readFile(err);
}
