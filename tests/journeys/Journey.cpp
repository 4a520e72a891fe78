/*
 * Prepares a server's data folder in process, hands it to a real server process, runs the game as
 * one shell command per script, and reads back what both left on disk. The constructor opens the
 * store and the seeding functions fill it, until start() gives it up and launches the server on
 * the same folder. After that play() blocks for a whole run, and the query functions read the
 * files under dir_ afresh at each call, so they show the state up to that moment.
 */
#include "tests/journeys/Journey.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/render/ImageDecoder.h"
#include "tests/support/HttpTestClient.h"

namespace journeys {

namespace {

// One word of the shell's command line (the journeys' own paths and values hold no quote).
std::string shellWord(const std::string& text) {
    return "'" + text + "'";
}

// The run's log without its chatter: what went wrong is among the warnings, errors and the program's
// own lines.
std::string endOfLog(const std::string& log) {
    std::istringstream in(log);
    std::vector<std::string> kept;
    // Besides the three chatty levels, a line that begins with a double quote is dropped; a quote
    // further along does not matter.
    for (std::string line; std::getline(in, line);)
        if (line.find(" TRACE ") == std::string::npos && line.find(" DEBUG ") == std::string::npos &&
            line.find(" INFO ") == std::string::npos && line.rfind("\"", 0) != 0)
            kept.push_back(line);
    std::string out;
    // Keeps the last 30 lines: with 45 kept it begins at index 15. The comparison comes first
    // because the unsigned subtraction would wrap around for a shorter log.
    for (std::size_t i = kept.size() > 30 ? kept.size() - 30 : 0; i < kept.size(); ++i)
        out += kept[i] + "\n";
    return out;
}

}  // namespace

// Ends in a newline, as the other script helpers do, so that a caller can append the next command
// directly.
std::string Journey::sprayStrokes() {
    std::string lines;
    // Twenty strokes, from y 120 to y 386, each falling 6 pixels on its way right; the last is
    // "drag 60 386 740 392 150".
    for (int y = 120; y < 390; y += 14)
        // A pause after each, as a hand takes: the smoothed line ends a few frames after the release.
        lines += "drag 60 " + std::to_string(y) + " 740 " + std::to_string(y + 6) + " 150\nwait 100\n";
    return lines + "wait 200\n";
}

std::string Journey::paintABombing() {
    return "click **.startMenu.bottomRightMc.careerBtn\nwait 1000\nclick "
           "**.spotMenu.slideContainer.wall_berlin\nwait "
           "3000\n"
           "expect **.paintView shown\n" +
           sprayStrokes();
}

std::string Journey::logIn(const std::string& name, const std::string& password) {
    // The closing check on the greeting proves the login itself: a hidden info box alone would not
    // tell whose session is shown.
    return "click **.startMenu.topRightMc.logoutBtn\nwait 1500\nclick **.welcome.loginBtn\nwait 1000\n"
           "click **.login.loginForm.usernameTxt\ntype " +
           name + "\nclick **.login.loginForm.passwordTxt\ntype " + password +
           "\nclick **.login.loginForm.loginBtn\nwait 4000\nexpect **.info hidden\n"
           "expect **.startMenu.topRightMc.usernameTxt text Hey! " +
           name + " | logout\n";
}

std::int64_t Journey::hoursAgo(int hours) {
    using namespace std::chrono;
    // The LL suffix makes the product 64 bits wide; in a 32-bit int it would overflow from 597
    // hours on.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() - hours * 3600000LL;
}

testsupport::CommunityTestServer::SeedBombing Journey::bombing(const std::string& owner,
                                                               const std::string& spotId,
                                                               std::int64_t createdAtMs, std::uint32_t rgba) {
    testsupport::CommunityTestServer::SeedBombing seed;
    seed.owner = owner;
    seed.spotId = spotId;
    seed.createdAtMs = createdAtMs;
    seed.paintPng = testsupport::CommunityTestServer::solidPng(720, 300, rgba);
    // Moves the colour up one byte and adds full opacity: 0x3366CC becomes 0x3366CCFF, the
    // RRGGBBAA order that the paint layer's rgba also has.
    seed.mixedPng = testsupport::CommunityTestServer::solidPng(800, 480, kWallBlue << 8 | 0xFF);
    return seed;
}

Journey::Journey(const std::string& name) : dir_(std::filesystem::path(MUROVANT_JOURNEY_DIR) / name) {
    // Starts from an empty folder, since old request records or screenshots would otherwise be
    // counted as this run's. Two journeys therefore need different names.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    testsupport::CommunityTestServer::Options options;
    options.dataDir = dir_ / "server";
    seeding_ = std::make_unique<testsupport::CommunityTestServer>(options);
    std::string error;
    if (!seeding_->store().open(&error)) ADD_FAILURE() << "the server's data: " << error;
}

Journey::~Journey() = default;

std::int64_t Journey::addWriter(const std::string& name, const std::string& password, bool confirmed) {
    return seeding_->addUser(name, password, "", confirmed);
}

std::int64_t Journey::addBombing(const testsupport::CommunityTestServer::SeedBombing& seed) {
    return seeding_->addBombing(seed);
}

void Journey::addRating(std::int64_t bombing, std::int64_t writer) {
    seeding_->store().rate(bombing, writer);
}

void Journey::losePaintLayer(std::int64_t bombing) {
    // The dash after the number and the match at position 0 keep other bombings apart: for bombing
    // 1 the prefix "1-paint-" fits neither "12-paint-" nor "11-paint-".
    const std::string prefix = std::to_string(bombing) + "-paint-";
    for (const auto& file : std::filesystem::directory_iterator(dir_ / "server" / "pictures"))
        if (file.path().filename().string().rfind(prefix, 0) == 0) std::filesystem::remove(file.path());
}

void Journey::keepNoPasswords(const std::string& device) {
    testsupport::writeFile(dir_ / device / "secrets.json", "no secrets kept here");
}

void Journey::start() {
    // Releases the store before another process opens the same folder. seeding_ is null from here
    // on, which is why the functions that seed through it must come earlier.
    seeding_.reset();
    server_ = std::make_unique<testload::ServerProcess>(
        MUROVANT_SERVER_EXE, dir_ / "server",
        std::vector<std::string>{"--content", testsupport::contentDir().string(), "--record-requests",
                                 (dir_ / "requests.jsonl").string()});
    // An empty address is the sign of a failed launch. The assertion leaves only this function, so
    // the calling test carries on after it.
    ASSERT_FALSE(server_->url().empty()) << "murovant-server did not start: " << server_->line();
}

::testing::AssertionResult Journey::play(const std::string& script, const Run& run) {
    // Numbers the runs from 1, so each keeps its own script and log, such as run-2.script and
    // run-2.log.
    const int number = ++runs_;
    std::string text = script;
    // Each search begins again at the front of the text, so the loop ends only if the folder's
    // path does not itself contain the placeholder.
    for (auto at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}"))
        text.replace(at, 5, dir_.string());
    const auto scriptFile = dir_ / ("run-" + std::to_string(number) + ".script");
    const auto logFile = dir_ / ("run-" + std::to_string(number) + ".log");
    testsupport::writeFile(scriptFile, text);
    // Paths are quoted as single shell words, while the edition and the server's address go in
    // bare and must hold nothing the shell would interpret. Runs with the same device name share a
    // data folder, and so what the player saved.
    std::string command = std::string(MUROVANT_EXE) + " --headless --edition " + run.edition + " --stage " +
                          std::to_string(run.width) + "x" + std::to_string(run.height) + " --content " +
                          shellWord(testsupport::contentDir().string()) + " --data-dir " +
                          shellWord((dir_ / run.device).string()) + " --set server.address=" + serverUrl() +
                          " --wait-for-network 30000" + " --record-notifications " +
                          shellWord((dir_ / "notifications.txt").string()) + " --record-urls " +
                          shellWord((dir_ / "opened.txt").string()) + " --script " +
                          shellWord(scriptFile.string());
    // Key and value form one quoted word, so JSON with its spaces and double quotes arrives whole.
    for (const auto& [key, value] : run.params)
        command += " --param " + shellWord(key + "=" + value);
    for (const auto& [key, value] : run.settings)
        command += " --set " + shellWord(key + "=" + value);
    // The order matters: standard error follows standard output into the log only once that has
    // been redirected.
    command += " > " + shellWord(logFile.string()) + " 2>&1";
    // Blocks until the program ends. On POSIX systems the value is a wait status, so an exit code
    // of 1 is reported as 256.
    const int status = std::system(command.c_str());
    if (status == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "run " << number << " of " << dir_.filename().string() << " ended with status " << status
           << "; its log (" << logFile.string() << ") ends:\n"
           << endOfLog(testsupport::readFile(logFile));
}

std::vector<nlohmann::json> Journey::requests(const std::string& method, const std::string& path) const {
    std::vector<nlohmann::json> found;
    for (const auto& line : lines(dir_ / "requests.jsonl")) {
        // Parsing without exceptions turns a broken or half-written line into a discarded value,
        // which the is_object() test then skips; that test must precede value(), which throws on
        // anything but an object.
        auto request = nlohmann::json::parse(line, nullptr, false);
        if (request.is_object() && request.value("method", "") == method && request.value("path", "") == path)
            found.push_back(std::move(request));
    }
    return found;
}

int Journey::statusOf(const std::string& address) {
    testsupport::HttpTestClient http{runtime_};
    return http.fetch(platform::HttpRequest::get(address)).status;
}

int Journey::pixelsLike(const std::string& screenshot, std::uint32_t rgb, int tolerance) const {
    const std::string png = testsupport::readFile(dir_ / screenshot);
    const auto picture =
        platform::ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
    // Records a failure besides returning 0, as a test that expects no pixel of a colour would
    // otherwise pass on an unreadable screenshot.
    if (!picture.bitmap) {
        ADD_FAILURE() << screenshot << ": " << picture.error;
        return 0;
    }
    int count = 0;
    for (int y = 0; y < picture.bitmap->height(); ++y)
        for (int x = 0; x < picture.bitmap->width(); ++x) {
            const std::uint32_t pixel = picture.bitmap->getPixel(x, y);
            bool near = true;
            // Compares the three colour bytes at shifts 0, 8 and 16 and ignores the top one,
            // alpha. Against 0xE02020 with tolerance 40, red must be at least 184 and green and
            // blue at most 72. The casts to int allow negative differences.
            for (int shift = 0; shift < 24; shift += 8)
                near = near && std::abs(static_cast<int>((pixel >> shift) & 255) -
                                        static_cast<int>((rgb >> shift) & 255)) <= tolerance;
            count += near;
        }
    return count;
}

std::vector<std::string> Journey::lines(const std::filesystem::path& file) {
    std::vector<std::string> found;
    std::istringstream in(testsupport::readFile(file));
    // A newline at the end of the file adds no empty entry, and an empty file gives an empty list,
    // so callers can compare sizes exactly.
    for (std::string line; std::getline(in, line);)
        found.push_back(line);
    return found;
}

}  // namespace journeys
