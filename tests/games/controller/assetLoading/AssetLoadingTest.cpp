/*
 * Plays the web start from the splash to the first screen on a manual clock and records each
 * notification with its time. The splash asks for the start batch after 2000 ms; the batch ends
 * either by completing or by a watchdog 3000 ms after the last progress report, and both ways send
 * ASSETS_LOADED once. DISTRIBUTE_ASSETS_COMMAND follows, and the start parameters decide what
 * opens next. Tests prepare the content folder before launch(), then move time with host->wait()
 * and read the record, the models and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/Launcher.h"
#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "games/controller/assetloading/LoadAssetsCommand.h"
#include "games/model/AssetsProxy.h"
#include "games/model/ConfigProxy.h"
#include "games/model/MovieVO.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/model/vo/TrainVO.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/assets/HttpAssetSource.h"
#include "platform/display/Bitmap.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/log/CaptureAppender.h"
#include "platform/log/LogContext.h"
#include "platform/mvc/Facade.h"
#include "platform/render/BitmapData.h"
#include "platform/render/PngEncoder.h"
#include "platform/system/SystemInfo.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using platform::BatchItem;

namespace {

// The whole start of the web edition through the headless host on the manual clock, from the
// shipped content (copied into a folder of the test's own, beside the supplied bombings' pictures).
struct AssetLoadingTest : ::testing::Test {
    // Pairs a notification with the loop's time at its sending, which lets the tests measure the
    // watchdog's delay exactly.
    struct Sent {
        platform::Notification note;
        double at;
    };

    testsupport::TestRuntime t;
    // Built from t.tempDir(), so t has to stay declared above it.
    std::filesystem::path content = t.tempDir() / "content";
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<platform::AssetSources> sources = std::make_shared<platform::AssetSources>();
    std::unique_ptr<platform::HeadlessHost> host;
    std::shared_ptr<games::MainWeb> app;
    std::shared_ptr<platform::Facade> hub;
    std::vector<Sent> sent;
    std::shared_ptr<platform::CaptureAppender> logs = std::make_shared<platform::CaptureAppender>();

    void SetUp() override {
        AppConsts::restoreInitialFlags();
        t.runtime().provide(testsupport::sharedTestFonts());
        t.runtime().provide(std::make_shared<platform::SystemInfo>("Linux", "LNX 0,1,0,0"));
        // The copies let a test damage or delete files without touching the shipped content. The
        // train package is not part of the start batch; it is here for the tests that load a
        // spot's train.
        for (const char* file : {"config.xml", "assets/blackbook.mvp", "assets/menu.mvp",
                                 "assets/overlays.mvp", "assets/spotImages.mvp", "trains/wall_berlin.mvp"})
            testsupport::writeFile(content / file, testsupport::readFile(testsupport::contentDir() / file));
        // The two widths differ on purpose: 40 or 30 tells a test which of the pictures it was
        // given.
        picture("pictures/b7.png", 40, 20);
        picture("pictures/b8.png", 30, 10);
        sources->setContent(std::make_shared<platform::ContentFolderSource>(content, t.loop()));
        t.runtime().provide(sources);
        ASSERT_TRUE(testsupport::loadContentPackage("boot"));
        // The monitor is set on the Facade class, not on one hub, so it already hears what
        // launch() sends. It captures this fixture, which is why TearDown() has to unset it before
        // the fixture goes.
        platform::Facade::setMonitor([this](const platform::Notification& n) {
            sent.push_back({n, t.loop().now()});
        });
    }
    void TearDown() override {
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }
    void picture(const std::string& path, int width, int height) {
        const auto png = platform::PngEncoder::encode(platform::BitmapData(width, height, 0xff336699));
        testsupport::writeFile(content / path, std::string(png.begin(), png.end()));
    }
    void launch(std::map<std::string, std::string> params = {}) {
        app = games::Launcher::launch(
            platform::Edition::Web,
            platform::StartInfo("http://localhost/murovant/", std::move(params), platform::Edition::Web),
            *stage);
        hub = platform::Facade::find(AppConsts::APP_NAME);
        // The game's logging set-up replaced the test's context.
        platform::LogContext::current().addAppender(logs);
        host = std::make_unique<platform::HeadlessHost>(t.runtime(), stage);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& s : sent)
            out.push_back(s.note.name());
        return out;
    }
    long count(const std::string& name) const {
        const auto all = names();
        return std::count(all.begin(), all.end(), name);
    }
    // Gives the first match, or null if the name was never sent. The pointer leads into the sent
    // vector, which may move when another notification is added, so use it before time goes on.
    const Sent* find(const std::string& name) const {
        for (const auto& s : sent)
            if (s.note.name() == name) return &s;
        return nullptr;
    }
    // The names from the first of `from` on, without the progress reports.
    std::vector<std::string> namesFrom(const std::string& from) const {
        // The switch stays on once the name has been met, so the result begins with that name
        // itself. It is empty if the name never came, which callers have to check before indexing.
        std::vector<std::string> out;
        bool on = false;
        for (const auto& s : sent) {
            on = on || s.note.name() == from;
            // Progress, and the paint screen's placement requests that every placement of its canvas raises.
            if (on && s.note.name() != AppConsts::UPDATE_ASSETS_LOAD_PROGRESS &&
                s.note.name() != AppConsts::UPDATE_TRAINS_LOAD_PROGRESS &&
                s.note.name() != AppConsts::ENABLE_ZOOM_AND_MOVE)
                out.push_back(s.note.name());
        }
        return out;
    }
    std::shared_ptr<games::AssetsProxy> assets() const {
        return hub->retrieveProxy<games::AssetsProxy>(AppConsts::ASSET_PROXY);
    }
    std::shared_ptr<games::ConfigProxy> config() const {
        return hub->retrieveProxy<games::ConfigProxy>(AppConsts::CONFIG_PROXY);
    }
    platform::Logger log{"tests::AssetLoadingTest"};
};

// One id is a number and the other a string, and the second entry has no username, so both forms
// of id and an absent field pass through the whole start.
const char* kTwoBombings =
    R"([{"id": 7, "url": "pictures/b7.png", "spotId": "wall_berlin", "username": "Kaos"},
        {"id": "8", "url": "pictures/b8.png", "spotId": "east_side_gallery"}])";

}  // namespace

TEST_F(AssetLoadingTest, TheSplashsIntroLoadsTheStartBatchAndTheConfigurationReachesItsModel) {
    launch();
    // One millisecond short of the intro's end nothing may be requested; the next millisecond has
    // to bring exactly one request.
    host->wait(1999);
    EXPECT_EQ(count(AppConsts::LOAD_ASSETS), 0);
    host->wait(1);
    ASSERT_EQ(count(AppConsts::LOAD_ASSETS), 1);

    // Without supplied bombings exactly five files, in this order, weighted 5 of 357 for the
    // configuration.
    const auto items = assets()->loader()->items();
    // The weights add up to 5 + 4 × 88 = 357, the total by which the progress check further down
    // multiplies the fractions.
    const std::vector<std::tuple<std::string, std::string, double, BatchItem::Kind>> expected = {
        {"config.xml", "configXML", 5, BatchItem::Kind::Xml},
        {"assets/blackbook.mvp", "blackbook", 88, BatchItem::Kind::Package},
        {"assets/menu.mvp", "menuAssets", 88, BatchItem::Kind::Package},
        {"assets/overlays.mvp", "overlayAssets", 88, BatchItem::Kind::Package},
        {"assets/spotImages.mvp", "spotImages", 88, BatchItem::Kind::Package}};
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(std::make_tuple(items[i].address, items[i].id, items[i].weight, items[i].kind),
                  expected[i]);
    EXPECT_EQ(assets()->loader()->name(), "AssetsLoader");
    // Without the start parameter the model holds no list at all, which is not the same as an
    // empty one.
    EXPECT_FALSE(config()->bombings());

    host->wait(100);
    EXPECT_EQ(namesFrom(AppConsts::ASSETS_LOADED),
              (std::vector<std::string>{"ASSETS_LOADED", "DISTRIBUTE_ASSETS_COMMAND", "CHECK_WELCOME_COMMAND",
                                        "ENTER_USERNAME", "CLOSE_WELCOME", "OPEN_MAIN_MENU"}));
    // One progress report a file, each a weighted fraction, the last one complete.
    std::vector<double> progress;
    for (const auto& s : sent)
        if (s.note.name() == AppConsts::UPDATE_ASSETS_LOAD_PROGRESS)
            progress.push_back(*s.note.bodyAs<double>());
    ASSERT_EQ(progress.size(), 5u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_DOUBLE_EQ(progress.back(), 1);
    for (double p : progress) {
        // A fraction times the total weight has to come out as a whole number: the configuration
        // alone gives 5 / 357, the configuration and one package 93 / 357. The small tolerance
        // allows for floating-point rounding.
        const double weight = p * 357;
        EXPECT_NEAR(weight, std::round(weight), 1e-9) << p;
    }
    EXPECT_EQ(config()->baseUrl(), "http://127.0.0.1:8765");
    ASSERT_TRUE(config()->getSpotBySpotId("wall_berlin"));
    EXPECT_TRUE(config()->getSpotBySpotId("wall_berlin")->trainVO);
    EXPECT_FALSE(config()->getSpotBySpotId("wall_berlin")->trainVO->isLoaded());  // loaded on demand

    // The watchdog went with the completion: nothing starts twice, and the splash goes.
    host->wait(5000);
    EXPECT_EQ(count(AppConsts::ASSETS_LOADED), 1);
    EXPECT_EQ(count(AppConsts::DISTRIBUTE_ASSETS_COMMAND), 1);
    EXPECT_EQ(app->getLoaderSprite()->numChildren(), 0);
}

TEST_F(AssetLoadingTest, TheVersionGoesOnTheFiveFixedAddressesAndNotOnTheSuppliedPictures) {
    launch({{"version", "3.1"}, {"bombings", kTwoBombings}});
    host->wait(2000);
    std::vector<std::string> addresses;
    // Address, id and weight are joined into one string for an easy comparison. The cast to int
    // matters, since std::to_string would print a double as 5.000000.
    for (const auto& item : assets()->loader()->items())
        addresses.push_back(item.address + " " + item.id + " " + std::to_string(int(item.weight)));
    EXPECT_EQ(addresses,
              (std::vector<std::string>{
                  "config.xml?v=3.1 configXML 5", "assets/blackbook.mvp?v=3.1 blackbook 88",
                  "assets/menu.mvp?v=3.1 menuAssets 88", "assets/overlays.mvp?v=3.1 overlayAssets 88",
                  "assets/spotImages.mvp?v=3.1 spotImages 88", "pictures/b7.png bombing_7 50",
                  "pictures/b8.png bombing_8 50"}));
    ASSERT_TRUE(config()->bombings());
    EXPECT_EQ(config()->bombings()->size(), 2u);
    host->wait(100);
    EXPECT_EQ(count(AppConsts::ASSETS_LOADED), 1);
    const auto picture = assets()->getBitmap("bombing_7");
    ASSERT_TRUE(picture);
    // A width of 40 proves that bombing_7 got its own picture, since the other one is 30 wide.
    EXPECT_EQ(picture->bitmapData()->width(), 40);
}

// Text that is broken off or is no array supplies nothing, and inside an array the number and the
// string are passed over. Objects count even without an id or url, hence 2 in the last case.
TEST_F(AssetLoadingTest, BombingsTextsThatAreNoArrayOfObjectsSupplyOnlyTheirObjects) {
    const struct {
        const char* text;
        size_t bombings;
    } cases[] = {{"", 0},
                 {"[]", 0},
                 {"{\"id\": 7}", 0},
                 {"[{\"id\": 7, \"url\": \"pictures/b7.png\"}, 5, \"x\"]", 1},
                 {"[{\"id\": 7, \"url\": ", 0},
                 {"[{\"id\": 7}, {\"url\": \"pictures/b8.png\"}]", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto decoded = games::LoadAssetsCommand::decodeBombings(std::string(c.text), log);
        // No list and an empty list both count as 0 here; the check of std::nullopt below asks for
        // no list in particular.
        EXPECT_EQ(decoded ? decoded->size() : 0, c.bombings);
    }
    EXPECT_FALSE(games::LoadAssetsCommand::decodeBombings(std::nullopt, log));
    // Read from the test runtime's own log, because decodeBombings() was called directly. After
    // launch() the game has its own logging context, and the messages are looked up in logs
    // instead.
    EXPECT_TRUE(t.log().contains("the start parameter bombings is not a JSON array", platform::Level::Warn));

    // A bombing without id or url is kept for the start routing, but no picture is asked for.
    launch({{"bombings",
             "[{\"id\": 7}, {\"url\": \"pictures/b8.png\"}, {\"id\": 8, \"url\": \"pictures/b8.png\"}]"}});
    host->wait(2000);
    // Five fixed files and one picture: the first entry lacks a url and the second an id, so the
    // third alone has what a request needs.
    ASSERT_EQ(assets()->loader()->items().size(), 6u);
    EXPECT_EQ(assets()->loader()->items().back().id, "bombing_8");
    EXPECT_EQ(config()->bombings()->size(), 3u);
}

TEST_F(AssetLoadingTest, TheReplayModeLoadsTheSuppliedBombingsTrainsBeforeTheScreensAndReplaysThem) {
    launch({{"mode", "MODE_VIDEO"}, {"bombings", kTwoBombings}});
    host->wait(2100);
    // The second bombing names its spot by an alternative id: the train of the spot it lands on loads.
    const Sent* load = find(AppConsts::LOAD_TRAINS);
    ASSERT_TRUE(load);
    // The type names the notification that is to go on once the trains are there; in the sequence
    // below it comes right after TRAINS_LOADED.
    EXPECT_EQ(load->note.type(), "DISTRIBUTE_ASSETS_COMMAND");
    ASSERT_TRUE(load->note.bodyAs<std::vector<std::string>>());
    // Both bombings land on the same spot and the request keeps the repeated id. The single
    // progress report checked below shows that the package is nevertheless counted once.
    EXPECT_EQ(*load->note.bodyAs<std::vector<std::string>>(),
              (std::vector<std::string>{"wall_berlin", "wall_berlin"}));
    EXPECT_EQ(namesFrom(AppConsts::ASSETS_LOADED),
              (std::vector<std::string>{"ASSETS_LOADED", "loadTrains", "HIDE_INFO_MESSEAGE", "TRAINS_LOADED",
                                        "DISTRIBUTE_ASSETS_COMMAND", "SHOW_MOVIE", "onBombingMovieStart"}));
    EXPECT_EQ(count(AppConsts::UPDATE_TRAINS_LOAD_PROGRESS), 1);

    const auto spot = config()->getSpotBySpotId("wall_berlin");
    ASSERT_TRUE(spot->trainVO->isLoaded());
    ASSERT_TRUE(spot->trainVO->getTrainPad());
    EXPECT_EQ(spot->trainVO->getTrainPad()->className(), "assets::wall_berlin_pad");
    EXPECT_EQ(spot->trainVO->getMovies().size(), 3u);

    // The replay takes the configuration model's playlist: a copy of the spot per bombing, with its
    // picture and its record, at most 3 scenes each.
    const auto* movie = find(AppConsts::SHOW_MOVIE)->note.bodyAs<std::shared_ptr<games::MovieVO>>();
    // Two things can be missing: the body of the expected type, and the object inside the shared
    // pointer. Both are checked before the movie is used.
    ASSERT_TRUE(movie && *movie);
    EXPECT_EQ(*movie, config()->movieVO());
    EXPECT_EQ((*movie)->maxVideos, 3);
    ASSERT_EQ((*movie)->spots.size(), 2u);
    const auto& first = (*movie)->spots[0];
    // The playlist entry has to be an object of its own, since two bombings share one spot and
    // each brings its own record and picture. The train object is shared with the configured spot,
    // as the check of trainVO shows.
    EXPECT_NE(first, spot);
    EXPECT_EQ(first->id, "wall_berlin");
    EXPECT_EQ(first->trainVO, spot->trainVO);
    ASSERT_TRUE(first->bombingVO && first->bitmapData);
    EXPECT_EQ(first->bombingVO->id, "7");
    EXPECT_EQ(first->bombingVO->username, "Kaos");
    EXPECT_EQ(first->bitmapData->width(), 40);
    EXPECT_EQ((*movie)->spots[1]->bombingVO->id, "8");
    EXPECT_EQ((*movie)->spots[1]->bitmapData->width(), 30);
}

TEST_F(AssetLoadingTest, TheStartRoutingsFirstScreenRules) {
    const char* one = R"([{"id": 7, "url": "pictures/b7.png", "spotId": "wall_berlin"}])";
    // Each entry has one defect: the picture of 9 does not exist, while 7 has a picture but names
    // an unknown spot. One playable entry is left, hence "1/0".
    const char* lost = R"([{"id": 9, "url": "pictures/missing.png", "spotId": "wall_berlin"},
                           {"id": 7, "url": "pictures/b7.png", "spotId": "nowhere_known"}])";
    const struct {
        const char* name;
        std::map<std::string, std::string> params;
        // The notification that comes straight after DISTRIBUTE_ASSETS_COMMAND.
        std::string first;
        std::string body;  // the spot's bombing id for EDIT_BOMBING, the number of entries for SHOW_MOVIE
    } cases[] = {
        {"edit mode with two bombings: the first",
         {{"mode", "MODE_EDIT_BOMBING"}, {"bombings", kTwoBombings}},
         "EDIT_BOMBING",
         "7"},
        {"edit mode and spotId: the bombing",
         {{"mode", "MODE_EDIT_BOMBING"}, {"spotId", "wall_berlin"}, {"bombings", one}},
         "EDIT_BOMBING",
         "7"},
        {"spotId and replay mode: painting",
         {{"mode", "MODE_VIDEO"}, {"spotId", "wall_berlin"}, {"bombings", one}},
         "EDIT_BOMBING",
         ""},
        {"edit mode without bombings: the ordinary route",
         {{"mode", "MODE_EDIT_BOMBING"}},
         "CHECK_WELCOME_COMMAND",
         ""},
        {"empty spotId: no spot-only mode", {{"spotId", ""}}, "CHECK_WELCOME_COMMAND", ""},
        {"replay of one bombing: no scene limit",
         {{"mode", "MODE_VIDEO"}, {"bombings", one}},
         "SHOW_MOVIE",
         "1/0"},
        // The picture that did not load is skipped, the unknown spot falls back to the fallback spot.
        {"replay with a lost picture", {{"mode", "MODE_VIDEO"}, {"bombings", lost}}, "SHOW_MOVIE", "1/0"},
        {"replay without bombings: the ordinary route",
         {{"mode", "MODE_VIDEO"}},
         "CHECK_WELCOME_COMMAND",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // find() and namesFrom() look for the first occurrence, so notifications of the case
        // before would otherwise be taken for this one's.
        sent.clear();
        launch(c.params);
        host->wait(2000);
        host->wait(3100);  // also past the watchdog of a batch with a lost picture
        const auto after = namesFrom(AppConsts::DISTRIBUTE_ASSETS_COMMAND);
        ASSERT_GE(after.size(), 2u);
        // Index 0 is DISTRIBUTE_ASSETS_COMMAND itself, so the routing's choice stands at index 1.
        EXPECT_EQ(after[1], c.first);
        if (c.first == AppConsts::EDIT_BOMBING) {
            const auto* spot = find(c.first)->note.bodyAs<std::shared_ptr<games::SpotVO>>();
            ASSERT_TRUE(spot && *spot);
            EXPECT_EQ((*spot)->id, "wall_berlin");
            // A spot without a bombing record is treated as having an empty id, which is how the
            // painting case describes it in the table.
            EXPECT_EQ((*spot)->bombingVO ? (*spot)->bombingVO->id : "", c.body);
            // Painting on the spot itself is painting on the configured record.
            if (c.body.empty()) EXPECT_EQ(*spot, config()->getSpotBySpotId("wall_berlin"));
        } else if (c.first == AppConsts::SHOW_MOVIE) {
            const auto& movie = config()->movieVO();
            EXPECT_EQ(std::to_string(movie->spots.size()) + "/" + std::to_string(movie->maxVideos), c.body);
        }
        // The stage serves all cases, and the hub's name and the flags outlive a launch. All three
        // have to be cleared before launch() runs again.
        stage->removeChild(app);
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }
    // The same appender is added on each launch, so the warning from the lost picture's case can
    // still be found after the loop.
    EXPECT_TRUE(logs->contains("startApplication() bombing not loaded: 9", platform::Level::Warn));
}

TEST_F(AssetLoadingTest, APackageThatDoesNotLoadStartsTheProgramThreeSecondsAfterTheLastProgress) {
    testsupport::writeFile(content / "assets/overlays.mvp", "MUROPACK and nothing else");
    launch();
    host->wait(2000);
    // A bounded number of turns lets the remaining files arrive; the assertion that the loader has
    // stopped shows that they were enough.
    for (int turn = 0; turn < 20; ++turn)
        t.loop().turn();
    ASSERT_FALSE(assets()->loader()->isRunning());
    // Five files less the damaged one: a file that fails sends no progress report.
    EXPECT_EQ(count(AppConsts::UPDATE_ASSETS_LOAD_PROGRESS), 4);
    EXPECT_TRUE(logs->contains("onAllError() ", platform::Level::Error, "games.model::AssetsProxy"));
    // Nothing has been sent since the last progress report, so the newest entry carries the time
    // from which the watchdog counts.
    const double lastProgress = sent.back().at;
    EXPECT_EQ(count(AppConsts::ASSETS_LOADED), 0);
    // The wait is worked out from the report's time because the clock may have moved on since.
    // With a report at 2010 and the clock at 2020 it is 2010 + 2999 - 2020 = 2989, which ends at
    // 5009, one millisecond early.
    host->wait(lastProgress + 2999 - t.loop().now());
    EXPECT_EQ(count(AppConsts::ASSETS_LOADED), 0);
    host->wait(1);
    ASSERT_EQ(count(AppConsts::ASSETS_LOADED), 1);
    EXPECT_DOUBLE_EQ(find(AppConsts::ASSETS_LOADED)->at, lastProgress + 3000);
    EXPECT_TRUE(logs->contains("onLoadTimer() maybe we can start now", platform::Level::Trace));
    // The start goes on without the package, whose getter reports the miss.
    EXPECT_EQ(count(AppConsts::CHECK_WELCOME_COMMAND), 1);
    // This call has to come before the log check below, since asking for the missing package is
    // what writes the message.
    EXPECT_FALSE(assets()->getPackage("overlayAssets"));
    EXPECT_TRUE(logs->contains("Package with id overlayAssets not found! Schreibweise überprüfen.",
                               platform::Level::Error));
    // A long wait afterwards shows that the watchdog does not fire a second time.
    host->wait(10000);
    EXPECT_EQ(count(AppConsts::ASSETS_LOADED), 1);
}

TEST_F(AssetLoadingTest, WhenNoFileEverLoadsTheSplashStays) {
    // The boot package was loaded in SetUp(), so the splash can still appear. The watchdog counts
    // from a progress report, and with no file there is none, so even 20 seconds do not start the
    // game.
    std::filesystem::remove_all(content);
    launch();
    host->wait(20000);
    EXPECT_EQ(count(AppConsts::LOAD_ASSETS), 1);
    EXPECT_EQ(count(AppConsts::UPDATE_ASSETS_LOAD_PROGRESS), 0);
    EXPECT_EQ(count(AppConsts::ASSETS_LOADED), 0);
    EXPECT_EQ(app->getLoaderSprite()->numChildren(), 1);
}

// A picture whose answer the server holds: the batch stalls after the other files.
TEST_F(AssetLoadingTest, AStalledBatchStartsOnceByTheWatchdogAndItsLateCompletionSendsNothing) {
    testsupport::CommunityTestServer server;
    ASSERT_TRUE(server.start());
    server.serveFiles(content);
    testsupport::HttpTestClient http{t};
    sources->setRemote(std::make_shared<platform::HttpAssetSource>(http.shared(), t.loop()));
    // Armed before the launch, so that it meets the picture's request. The five fixed files have
    // relative addresses and come from the content folder, which leaves the picture as the one
    // file asked of the server.
    server.failNext(server::ServerEndpoint::File, testsupport::ServerFault::held());
    launch({{"bombings", R"([{"id": 7, "url": ")" + server.url("/files/pictures/b7.png") + R"("}])"}});
    host->wait(2000);
    // The server answers in its own time, so the loop turns until the five fixed files have
    // reported instead of waiting for a set number of milliseconds.
    ASSERT_TRUE(http.turnUntil([&] { return count(AppConsts::UPDATE_ASSETS_LOAD_PROGRESS) == 5; }));
    const double lastProgress = sent.back().at;
    host->wait(lastProgress + 2999 - t.loop().now());
    EXPECT_EQ(count(AppConsts::ASSETS_LOADED), 0);
    host->wait(1);
    // The start goes ahead while the sixth item is still held by the server.
    EXPECT_EQ(count(AppConsts::ASSETS_LOADED), 1);

    server.releaseHeld();
    ASSERT_TRUE(http.turnUntil([&] { return !assets()->loader()->isRunning(); }));
    // The late picture still reports its progress and is stored under its id, but the completion
    // may not announce the assets a second time.
    EXPECT_EQ(count(AppConsts::UPDATE_ASSETS_LOAD_PROGRESS), 6);
    host->wait(5000);
    EXPECT_EQ(count(AppConsts::ASSETS_LOADED), 1);
    EXPECT_EQ(count(AppConsts::DISTRIBUTE_ASSETS_COMMAND), 1);
    EXPECT_TRUE(assets()->getBitmap("bombing_7"));
}
