/*
 * Runs the program as a child process with headless options and judges it from outside, by its
 * exit status and by the files it leaves: the log, recorded notifications, screenshots, tree dumps
 * and opened addresses. Each test works in its own temporary folder and often reuses one file name
 * for several runs, so a result must be read before a later run replaces it. Zero from runProgram
 * means success; a particular exit code has to be taken out with WEXITSTATUS. Some tests also
 * decode the pictures and compare them with the artwork in the boot package.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/PackageReader.h"
#include "platform/render/ImageDecoder.h"
#include "tests/programs/ProgramRun.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/SocketTestServer.h"
#include "tests/support/TestRuntime.h"

using testsupport::runProgram;

namespace {

// Binary mode keeps PNG bytes as they are. A file that can't be opened gives an empty string, so a
// run that wrote nothing shows up as a failed comparison in the caller.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tab-separated fields of the tree dump's line for the path; empty when it has none.
std::vector<std::string> dumpLine(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        // getline gives no field after a final tab: "a", tab, "b", tab splits into two fields. The
        // empty third is added below, since callers count the fields and pick them by position.
        for (std::string field; std::getline(in, field, '\t');)
            fields.push_back(field);
        if (line.back() == '\t') fields.emplace_back();
        // The whole first field must match, so asking for stage.main does not return the line of
        // stage.main.container.
        if (!fields.empty() && fields[0] == path) return fields;
    }
    return {};
}

}  // namespace

TEST(HeadlessRun, EachEditionStartsAndRecordsItsNotifications) {
    testsupport::TestRuntime t;
    for (const char* edition : {"web", "android", "ios"}) {
        SCOPED_TRACE(edition);
        const auto notes = t.tempDir() / (std::string(edition) + ".txt");
        const auto err = t.tempDir() / "err.txt";
        const int status = runProgram(std::string("--headless --data-dir '") +
                                          (t.tempDir() / "data").string() + "' --edition " + edition +
                                          " --run-ms 500 --record-notifications '" + notes.string() + "'",
                                      err);
        ASSERT_EQ(status, 0) << readFile(err);
        const std::string recorded = readFile(notes);
        // rfind with position 0 can match at the very start only, so startup has to be the first
        // notification. A recorded line is the name, a tab and the body, which is empty here.
        EXPECT_EQ(recorded.rfind("startup\t\n", 0), 0u) << recorded;
        const std::string log = readFile(err);
        EXPECT_NE(log.find("init Logger!"), std::string::npos) << log;
        // The edition decides the version prefix even though the program runs on Linux: web gives
        // LNX, android AND, ios IOS.
        const std::string version = std::string(edition) == "android" ? "AND"
                                    : std::string(edition) == "ios"   ? "IOS"
                                                                      : "LNX";
        EXPECT_NE(log.find("OS: Linux version: " + version), std::string::npos) << log;
    }
}

// A non-zero status alone could have another cause, so the usage text has to be in the log as
// well.
TEST(HeadlessRun, BadOptionsAreRefusedWithUsage) {
    testsupport::TestRuntime t;
    const auto err = t.tempDir() / "err.txt";
    for (const char* args : {"--edition windows", "--stage 800", "--run-ms soon", "--param novalue",
                             "--bogus", "--set content.address=file:///etc/"}) {
        EXPECT_NE(runProgram(std::string("--headless ") + args, err), 0) << args;
        EXPECT_NE(readFile(err).find("usage: murovant"), std::string::npos) << args;
    }
}

// Goes from a plain screenshot to a full script with a tree dump, then to runs that must fail.
// Exit code 2 stands for a script that can't be read as commands, 1 for a run that could not write
// its picture.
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
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the program reads it.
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
    // The script resizes the stage before its screenshot, so a width of 640 shows that commands
    // run in order and that the picture follows the new size.
    EXPECT_EQ(resized.bitmap->width(), 640);
    const std::string dump = readFile(tree);
    EXPECT_EQ(dump.rfind("stage\tStage\ttrue\t", 0), 0u) << dump;
    EXPECT_NE(dump.find("\nstage.main\tMainWeb\t"), std::string::npos) << dump;

    // A mistake in the script stops the run before it starts.
    std::ofstream(script) << "click 1 1\nscreenshot " << (dir / "never.png").string() << "\njump\n";
    // The bad command is the third one, after a valid screenshot command. That no picture exists
    // afterwards shows that the whole script is checked before its first command runs.
    EXPECT_EQ(WEXITSTATUS(runProgram("--headless --script '" + script.string() + "'" + data, err)), 2);
    EXPECT_NE(readFile(err).find("line 3: unknown command \"jump\""), std::string::npos) << readFile(err);
    EXPECT_FALSE(std::filesystem::exists(dir / "never.png"));
    EXPECT_NE(runProgram("--script '" + script.string() + "'", err), 0);
    EXPECT_NE(readFile(err).find("need --headless"), std::string::npos);
    // The folder "no" does not exist, so the picture has nowhere to go and the run ends with a
    // failure, not with a silent success.
    EXPECT_EQ(WEXITSTATUS(runProgram(
                  "--headless --screenshot '" + (dir / "no" / "such.png").string() + "'" + data, err)),
              1);
    EXPECT_NE(readFile(err).find("screenshot: can't write"), std::string::npos) << readFile(err);
}

TEST(HeadlessRun, TheBackgroundFollowsTheStageHeightStretchedAndShowsItsArt) {
    testsupport::TestRuntime t;
    const auto dir = t.tempDir();
    const auto err = dir / "err.txt";
    const auto tree = dir / "tree.txt";
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    // The heights lie on both sides of each change of frame: 490 is the last for frame 1, 491 to
    // 778 show frame 2, and 779 is the first for frame 3.
    const struct { int height, frame; } cases[] = {{490, 1}, {491, 2}, {778, 2}, {779, 3}};
    for (const auto& c : cases) {
        const std::string height = std::to_string(c.height);
        ASSERT_EQ(runProgram("--headless --stage 640x" + height + " --run-ms 50 --dump-tree '" +
                                 tree.string() + "'" + data,
                             err),
                  0)
            << readFile(err);
        const auto fields = dumpLine(readFile(tree), "stage.main.container.mainLayer.background");
        // The count is asserted first because the checks below read fields by position, up to
        // index 8.
        ASSERT_EQ(fields.size(), 10u) << readFile(tree);
        EXPECT_EQ(fields[1], "MainBg_design");
        // The size is that of the stage whichever frame shows, so the art is stretched in both
        // directions and doesn't keep its proportions.
        EXPECT_NEAR(std::stod(fields[6]), 640, 1e-9) << c.height;  // width
        EXPECT_NEAR(std::stod(fields[7]), c.height, 1e-9);         // height
        EXPECT_EQ(fields[8], std::to_string(c.frame)) << c.height;
    }

    // At the design size the first frame's picture shows pixel for pixel.
    const auto shot = dir / "shot.png";
    ASSERT_EQ(
        runProgram("--headless --stage 800x480 --run-ms 50 --screenshot '" + shot.string() + "'" + data, err),
        0)
        << readFile(err);
    const std::string png = readFile(shot);
    const auto screen =
        platform::ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
    ASSERT_TRUE(screen.bitmap) << screen.error;
    std::string error;
    const auto boot =
        platform::PackageReader::read(readFile(testsupport::contentDir() / "boot.mvp"), "boot.mvp", error);
    ASSERT_TRUE(boot) << error;
    // The picture is taken straight from the package, so the screen is compared with the source
    // art and not with a stored screenshot.
    const auto art = boot->symbol("MainBg_design")->child("small")->picture->bitmap(error);
    ASSERT_TRUE(art) << error;
    // The sizes must agree before the loop, which reads both pictures at the same coordinates.
    ASSERT_EQ(art->width(), 800);
    ASSERT_EQ(art->height(), 480);
    // Counts mismatches over the 384000 pixels and checks the sum once, so a wrong picture gives
    // one failure message and not one for each pixel.
    int differing = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x)
            differing += screen.bitmap->getPixel32(x, y) != art->getPixel32(x, y);
    EXPECT_EQ(differing, 0);
}

// An empty content folder must not stop the start: the run still exits with 0, logs the error and
// keeps a background object at the usual path.
TEST(HeadlessRun, WithoutTheBootPackageItStartsWithAnEmptyBackground) {
    testsupport::TestRuntime t;
    const auto dir = t.tempDir();
    std::filesystem::create_directories(dir / "content");
    const auto err = dir / "err.txt";
    const auto tree = dir / "tree.txt";
    ASSERT_EQ(
        runProgram("--headless --run-ms 50 --content '" + (dir / "content").string() + "' --dump-tree '" +
                       tree.string() + "' --data-dir '" + (dir / "data").string() + "'",
                   err),
        0)
        << readFile(err);
    EXPECT_NE(readFile(err).find("ERROR games::BootLoader - the boot package \"boot.mvp\" did not load"),
              std::string::npos)
        << readFile(err);
    const auto fields = dumpLine(readFile(tree), "stage.main.container.mainLayer.background");
    ASSERT_EQ(fields.size(), 10u) << readFile(tree);
    // The plain class takes the place of MainBg_design, the class seen when the package is there.
    EXPECT_EQ(fields[1], "MovieClip");
    EXPECT_EQ(fields[6], "0");  // nothing to show, so nothing to stretch
}

// The local folder is empty and the content address points at the test server, so finding
// MainBg_design in the tree means that the package came over HTTP.
TEST(HeadlessRun, TheBootPackageComesFromTheContentAddress) {
    testsupport::TestRuntime t;
    testsupport::CommunityTestServer server;
    ASSERT_TRUE(server.start());
    server.serveFiles(testsupport::contentDir());
    const auto dir = t.tempDir();
    std::filesystem::create_directories(dir / "content");  // nothing in the folder
    const auto err = dir / "err.txt";
    const auto tree = dir / "tree.txt";
    ASSERT_EQ(runProgram("--headless --run-ms 50 --content '" + (dir / "content").string() +
                             "' --set content.address=" + server.url("/files/") + " --dump-tree '" +
                             tree.string() + "' --data-dir '" + (dir / "data").string() + "'",
                         err),
              0)
        << readFile(err);
    const auto fields = dumpLine(readFile(tree), "stage.main.container.mainLayer.background");
    ASSERT_EQ(fields.size(), 10u) << readFile(tree);
    EXPECT_EQ(fields[1], "MainBg_design") << readFile(err);
}

TEST(HeadlessRun, TheSplashFadesInOverTheBackgroundAndItsIntroStartsTheLoading) {
    testsupport::TestRuntime t;
    const auto dir = t.tempDir();
    const auto err = dir / "err.txt";
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    // All the runs share the data folder and the log, while the caller picks the files for
    // notifications and the screenshot.
    const auto run = [&](int ms, const std::filesystem::path& notes, const std::filesystem::path& shot) {
        return runProgram("--headless --edition web --run-ms " + std::to_string(ms) +
                              " --record-notifications '" + notes.string() + "' --screenshot '" +
                              shot.string() + "'" + data,
                          err);
    };
    const auto decode = [](const std::filesystem::path& file) {
        const std::string png = readFile(file);
        return platform::ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
    };

    const auto early = dir / "early.txt", late = dir / "late.txt";
    const auto at1s = dir / "1s.png", at2500ms = dir / "2500ms.png";
    // The runs at 1999 ms and 2500 ms bracket the start of the loading: no LOAD_ASSETS just before
    // 2 s, but one by 2.5 s.
    ASSERT_EQ(run(1999, early, at1s), 0) << readFile(err);
    EXPECT_EQ(readFile(early).find("LOAD_ASSETS"), std::string::npos) << readFile(early);
    ASSERT_EQ(run(2500, late, at2500ms), 0) << readFile(err);
    const std::string recorded = readFile(late);
    EXPECT_EQ(recorded.rfind("startup\t\n", 0), 0u) << recorded;
    EXPECT_NE(recorded.find("\nLOAD_ASSETS\t\n"), std::string::npos) << recorded;
    // Runs again up to 1 s and replaces both the notes and the picture of the 1999 ms run. It has
    // to come after the notes of that run were checked, and before the picture is decoded.
    ASSERT_EQ(run(1000, early, at1s), 0) << readFile(err);

    std::string error;
    const auto boot =
        platform::PackageReader::read(readFile(testsupport::contentDir() / "boot.mvp"), "boot.mvp", error);
    ASSERT_TRUE(boot) << error;
    const auto background = boot->symbol("MainBg_design")->child("small")->picture->bitmap(error);
    const auto splash = boot->symbol("LoaderSplash")->child("piece")->picture->bitmap(error);
    ASSERT_TRUE(background && splash) << error;
    // The splash has the size of the stage, so one pair of coordinates serves the screen, the
    // splash and the background.
    ASSERT_EQ(splash->width(), 800);
    ASSERT_EQ(splash->height(), 480);
    const auto first = decode(at1s), second = decode(at2500ms);
    ASSERT_TRUE(first.bitmap && second.bitmap) << first.error << second.error;

    // At 1 s the splash is still fully transparent: its fade runs from 1 s to 2 s.
    int differing = 0, covered = 0, off = 0, text = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x) {
            differing += first.bitmap->getPixel32(x, y) != background->getPixel32(x, y);
            // At 2.5 s the artwork lies over the background; the progress text fades in below it.
            const std::uint32_t art = splash->getPixel32(x, y), under = background->getPixel32(x, y);
            const std::uint32_t shown = second.bitmap->getPixel32(x, y);
            // The box that may hold the progress text, 300 by 26 pixels. Pixels in it are judged
            // apart, since text there makes them differ from the plain blend.
            const bool inText = x >= 250 && x < 550 && y >= 392 && y < 418;
            const unsigned a = art >> 24;
            // Counts fully opaque splash pixels. Without enough of them the blend check could pass
            // on the background alone.
            covered += a == 255;
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                // Blends one channel of the splash over the background by the splash's alpha: 200
                // over 100 with alpha 128 gives (200 * 128 + 100 * 127) / 255 = 150.
                const int over =
                    static_cast<int>(((art >> shift & 255) * a + (under >> shift & 255) * (255 - a)) / 255);
                // Keeps the largest difference of the three colour channels; the loop stops before
                // the alpha at bit 24.
                worst = std::max(worst, std::abs(over - static_cast<int>(shown >> shift & 255)));
            }
            // Inside the text box a difference above 40 counts as text. Elsewhere more than 3
            // counts as an error, which leaves room for rounding in the blend.
            if (inText)
                text += worst > 40;
            else
                off += worst > 3;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(covered, 20000);  // the title covers much of the middle
    EXPECT_EQ(off, 0);
    EXPECT_GT(text, 200);  // "loading... 0%"
}

// The three editions get the same script, so the notification can differ only by edition. No run
// time is given: the script sets how long the run lasts.
TEST(HeadlessRun, AScriptedBackKeyGoesBackOnlyInThePhoneEditions) {
    testsupport::TestRuntime t;
    const auto script = t.tempDir() / "back.txt";
    std::ofstream(script) << "wait 100\nkey Back down\nkey Back up\n";
    for (const char* edition : {"web", "android", "ios"}) {
        SCOPED_TRACE(edition);
        const auto notes = t.tempDir() / (std::string(edition) + ".txt");
        const auto err = t.tempDir() / "err.txt";
        ASSERT_EQ(runProgram(std::string("--headless --data-dir '") + (t.tempDir() / "data").string() +
                                 "' --edition " + edition + " --script '" + script.string() +
                                 "' --record-notifications '" + notes.string() + "'",
                             err),
                  0)
            << readFile(err);
        // The web run still has to succeed with the key pressed; it just records no
        // backButtonClick.
        const bool wentBack = readFile(notes).find("backButtonClick\t\n") != std::string::npos;
        EXPECT_EQ(wentBack, std::string(edition) != "web") << readFile(notes);
    }
}

TEST(HeadlessRun, TheShippedContentLoadsAndTheStartRoutingRuns) {
    testsupport::TestRuntime t;
    const auto dir = t.tempDir();
    const auto err = dir / "err.txt";
    const auto notes = dir / "notes.txt";
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    // The lines of each case are the notifications expected in this order, with the body after the
    // tab. In the second case DISTRIBUTE_ASSETS_COMMAND comes twice: first as the body of
    // loadTrains, then as a notification of its own once the trains are loaded.
    const struct {
        const char* params;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {"LOAD_ASSETS\t", "ASSETS_LOADED\t", "DISTRIBUTE_ASSETS_COMMAND\t", "CHECK_WELCOME_COMMAND\t"}},
        // The replay mode without supplied bombings loads every train before the screens.
        {" --param mode=MODE_VIDEO",
         {"LOAD_ASSETS\t", "ASSETS_LOADED\t", "loadTrains\tDISTRIBUTE_ASSETS_COMMAND", "TRAINS_LOADED\t",
          "DISTRIBUTE_ASSETS_COMMAND\t", "CHECK_WELCOME_COMMAND\t"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        ASSERT_EQ(runProgram(std::string("--headless --run-ms 3000 --record-notifications '") +
                                 notes.string() + "'" + c.params + data,
                             err),
                  0)
            << readFile(err);
        std::istringstream recorded(readFile(notes));
        std::vector<std::string> lines;
        // Keeps the recorded lines that the case names and drops the others. Comparing the lists
        // then checks order and number: a command that ran twice would appear twice and fail.
        for (std::string line; std::getline(recorded, line);)
            if (std::find(c.lines.begin(), c.lines.end(), line) != c.lines.end()) lines.push_back(line);
        EXPECT_EQ(lines, c.lines) << readFile(notes);
        // Every file of the start loaded, and every model found what it asked for.
        EXPECT_EQ(readFile(err).find("ERROR games.model"), std::string::npos) << readFile(err);
        EXPECT_EQ(readFile(err).find("ERROR platform.assets"), std::string::npos) << readFile(err);
    }
}

TEST(HeadlessRun, AGalleryServerThatNeverAnswersEndsInTheErrorBoxAndTheMenusStillWork) {
    testsupport::TestRuntime t;
    // A server that accepts but stays silent forces the time-out; a refused connection would fail
    // at once and leave the waiting untested.
    testsupport::SocketTestServer stalled;  // takes every connection and never answers
    const auto dir = t.tempDir();
    const auto err = dir / "err.txt";
    const auto script = dir / "script.txt";
    const auto notes = dir / "notes.txt";
    const auto tree = dir / "tree.txt";
    // The hall of fame; after the minute's time-out the error box's OK, the back button, then the career
    // button.
    std::ofstream(script)
        << "wait 8000\nclick **.startMenu.bottomRightMc.hallOfFameBtn\nwait 61000\n"
           "click **.info.infoBox.okBtn\nwait 1000\nclick **.applicationBar.topLeftMc.backBtn\n"
           "wait 1500\nclick **.startMenu.bottomRightMc.careerBtn\nwait 1500\n";
    // The extra settings are the one difference between the two runs below, so the time-out alone
    // explains their different ends.
    const auto run = [&](const std::string& settings) {
        return WEXITSTATUS(runProgram("--headless --set server.address=" + stalled.url("") + settings +
                                          " --script '" + script.string() + "' --record-notifications '" +
                                          notes.string() + "' --dump-tree '" + tree.string() +
                                          "' --data-dir '" + (dir / "data").string() + "'",
                                      err));
    };

    ASSERT_EQ(run(""), 0) << readFile(err);
    const std::string recorded = readFile(notes);
    const auto opened = recorded.find("openHallOfFame\tlatest\n");
    ASSERT_NE(opened, std::string::npos) << recorded;
    // Looks only at what follows the opening of the hall of fame, so a main menu notification from
    // the start can't satisfy the checks.
    const std::string after = recorded.substr(opened);
    EXPECT_NE(after.find("backButtonClick\t\nOPEN_MAIN_MENU\t\n"), std::string::npos) << after;
    EXPECT_NE(after.find("openCareer\t\nOPEN_SPOT_MENU\t\n"), std::string::npos) << after;
    EXPECT_NE(readFile(tree).find("Connection to server failed. Can't load the hall of fame."),
              std::string::npos);

    // Without the time-out (a day) the wait box stays, without an OK, over every menu: as it was before.
    EXPECT_EQ(run(" --set http.requestTimeoutMs=86400000"), 1);
    EXPECT_NE(
        readFile(err).find("line 4: click: stage.main.container.mainLayer.info.infoBox.okBtn is not shown"),
        std::string::npos)
        << readFile(err);
}

// A run that waits for the network and gets no answer fails, naming what it waited for; a headless
// run opens no browser but writes what it would have opened.
TEST(HeadlessRun, AWaitForTheNetworkThatGetsNoAnswerFailsTheRunWithWhatIsOutstanding) {
    testsupport::TestRuntime t;
    testsupport::CommunityTestServer server;
    ASSERT_TRUE(server.start());
    // Gallery requests are taken but their answers are held back, so the hall of fame request
    // stays outstanding for as long as the run lasts.
    server.failEvery(server::ServerEndpoint::Gallery, testsupport::ServerFault::held());
    const auto dir = t.tempDir();
    const auto err = dir / "err.txt";
    const auto script = dir / "script.txt";
    const auto opened = dir / "opened.txt";
    // The wait after the hall of fame click is the fourth command, and it is where the run must
    // give up. The expectation after it is not reached.
    std::ofstream(script)
        << "wait 6000\nclick **.startMenu.bottomRightMc.btnWebsite\n"
           "click **.startMenu.bottomRightMc.hallOfFameBtn\nwait 1000\nexpect **.blackbook shown\n";
    const int status =
        runProgram("--headless --data-dir '" + (dir / "data").string() +
                       "' --set server.address=" + server.url() + " --wait-for-network 300 --record-urls '" +
                       opened.string() + "' --script '" + script.string() + "'",
                   err);
    // Lets the held requests go now that the program has ended and before its results are checked.
    server.releaseHeld();
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The limit of 300 ms counts real time. Program time is still at the 6000 ms of the first
    // wait, so the clock of the program stood still while the answer was outstanding.
    EXPECT_NE(readFile(err).find("line 4: no answer within 300 ms of real time (program time 6000 ms); still "
                                 "outstanding: GET /api/v2/bombings.json"),
              std::string::npos)
        << readFile(err);
    // The website on this machine moved with the server.
    EXPECT_EQ(readFile(opened), server.url() + "\n");

    // Recording addresses is tied to headless runs: without that option the program refuses to
    // start.
    EXPECT_NE(runProgram("--record-urls x.txt", err), 0);
    EXPECT_NE(readFile(err).find("need --headless"), std::string::npos);
}
