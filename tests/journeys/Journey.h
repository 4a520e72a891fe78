#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/load/ServerProcess.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/TestRuntime.h"

namespace journeys {

// A player's journey through the real programs: murovant-server on a free loopback port, with the
// shipped content and its own data, and runs of murovant, headless with the network wait, against it
// (the shipped configuration moved there by server.address). A journey seeds the server, starts it,
// plays scripts (HeadlessScript, with their checks) and then looks at what the server recorded and at
// the screenshots. Everything a journey leaves (its scripts, the runs' logs, dumps, screenshots and
// the server's request record) stays in the build's journeys/<name>/ folder for looking at.
class Journey {
public:
    struct Run {
        std::string edition = "web";
        int width = 800;
        int height = 480;
        std::vector<std::pair<std::string, std::string>> params;
        std::vector<std::pair<std::string, std::string>> settings;
        // The player's data folder in the journey's folder: one per device, kept between runs.
        std::string device = "device";
    };

    // The colour of the composites of bombing(): the spot as a plain blue.
    static constexpr std::uint32_t kWallBlue = 0x3366CC;
    // The colour of sprayStrokes() as the screen shows it.
    static constexpr std::uint32_t kSprayRed = 0xE02020;

    // Script lines the journeys share. Strokes across the wall of the paint screen, enough to count
    // as a bombing, in the default cap and colour.
    static std::string sprayStrokes();
    // From the main menu: the career's spot, its wait, and the strokes.
    static std::string paintABombing();
    // From the main menu: logout, the welcome screen's login and the form; it ends on the main menu
    // greeting the writer, the success box gone.
    static std::string logIn(const std::string& name, const std::string& password);
    // The clock of this machine, hours ago, for the bombings' creation times.
    static std::int64_t hoursAgo(int hours);

    // A bombing as the game would have uploaded it: a paint layer of the wall's draw area
    // (720 x 300) in one colour (0xRRGGBBAA), a composite of the whole pad (800 x 480).
    static testsupport::CommunityTestServer::SeedBombing bombing(const std::string& owner,
                                                                 const std::string& spotId,
                                                                 std::int64_t createdAtMs,
                                                                 std::uint32_t rgba);

    explicit Journey(const std::string& name);
    ~Journey();

    // Writers and bombings already on the server; only before start().
    std::int64_t addWriter(const std::string& name, const std::string& password, bool confirmed = true);
    std::int64_t addBombing(const testsupport::CommunityTestServer::SeedBombing& seed);
    void addRating(std::int64_t bombing, std::int64_t writer);
    // The server loses a bombing's paint layer (its files go), so loading it fails.
    void losePaintLayer(std::int64_t bombing);
    // The device keeps no password, as the browser edition keeps none: its secrets file is damaged,
    // which the game's secret store never overwrites, so every save of the password fails.
    void keepNoPasswords(const std::string& device = "device");
    void start();
    const std::string& serverUrl() const { return server_->url(); }

    // Plays the script from the program's start; "{dir}" in it stands for the journey's folder. A
    // run that does not end well fails with the script's failure and the end of its log.
    ::testing::AssertionResult play(const std::string& script, const Run& run);
    ::testing::AssertionResult play(const std::string& script) { return play(script, Run()); }

    // The requests the server got so far, as murovant-server records them (method, path, query,
    // fields, files; secrets masked), of the method and path.
    std::vector<nlohmann::json> requests(const std::string& method, const std::string& path) const;
    // The last run's notifications ("NAME\tTYPE") and the addresses it opened.
    std::vector<std::string> notifications() const { return lines(dir_ / "notifications.txt"); }
    std::vector<std::string> openedAddresses() const { return lines(dir_ / "opened.txt"); }
    // The status a GET of the address gets, as a browser sent to it would.
    int statusOf(const std::string& address);

    const std::filesystem::path& dir() const { return dir_; }
    // How many pixels of the screenshot (a file of the journey's folder) lie within tolerance of the
    // colour (0xRRGGBB) in every channel.
    int pixelsLike(const std::string& screenshot, std::uint32_t rgb, int tolerance = 40) const;

private:
    static std::vector<std::string> lines(const std::filesystem::path& file);

    std::filesystem::path dir_;
    testsupport::TestRuntime runtime_;
    std::unique_ptr<testsupport::CommunityTestServer> seeding_;
    std::unique_ptr<testload::ServerProcess> server_;
    int runs_ = 0;
};

}  // namespace journeys
