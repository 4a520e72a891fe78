/*
 * Sets up a small working gallery for tests: a local server, an HTTP client, a configuration that
 * points to that server, and a facade core with its proxies and commands. Notifications sent
 * through the facade are recorded by a monitor in one list, and the waiting, counting and message
 * helpers all read that list. Other helpers put bombings on the server or build value objects
 * directly. The monitor and the AppConsts values are static, so the destructor has to undo them
 * for the next test.
 */
#include "tests/games/model/GalleryFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/controller/appCommands/OpenBlackbookCommand.h"
#include "games/controller/appCommands/OpenHallOfFameCommand.h"
#include "games/controller/appCommands/PlayMovieFromHallOfFameCommand.h"
#include "games/controller/appCommands/ShowBombingCommand.h"
#include "games/model/BombingAssetsProxy.h"
#include "games/model/BombingsProxy.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/BombingPageVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/TrainVO.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/HttpAssetSource.h"
#include "platform/core/Create.h"
#include "platform/display/MovieClip.h"
#include "platform/xml/XmlDocument.h"

namespace testsupport {

using games::AppConsts;

namespace {

// Writes the address of the server into each URL of the only section. The listing address sits in
// CDATA because its bare ampersands would not be well-formed XML text. Each spot has a train of
// the same id, so none is left out on reading.
std::string configXml(const std::string& base) {
    return "<data><environments><environment host=\"mobileApp\"><xmlPath>test</xmlPath></environment>"
           "</environments><globals><test><baseUrl>" +
           base +
           "</baseUrl>"
           "<getBombingsUrl><![CDATA[" +
           base +
           "/api/v2/bombings.json?page=%PAGE%&num=%NUM%&type=%TYPE%]]>"
           "</getBombingsUrl><getMyBombingsUrl>" +
           base + "/api/v2/mybombings.json</getMyBombingsUrl><deleteUrl>" + base +
           "/api/v2/delete/%ID%.json</deleteUrl>"
           "</test></globals><spots id=\"career\">"
           "<spot><id>s_bahn</id><alternativeIds><id>1</id></alternativeIds>"
           "<imagePosition x=\"10\" y=\"20\" width=\"300\" height=\"120\"/></spot>"
           "<spot><id>truck</id></spot><spot><id>wall_berlin</id></spot></spots>"
           "<trains><train id=\"s_bahn\"/><train id=\"truck\"/><train id=\"wall_berlin\"/></trains></data>";
}

}  // namespace

// The order matters: the server runs before its address is used, services are provided before the
// proxies that may need them, and the configuration is filled before it is registered.
GalleryFixture::GalleryFixture(const std::string& hubKey) : key_(hubKey) {
    AppConsts::restoreInitialFlags();
    // ASSERT macros return from the function and cannot be used in a constructor, so a failed
    // start is recorded and the construction goes on.
    EXPECT_TRUE(server.start());
    http = std::make_unique<HttpTestClient>(t);
    t.runtime().provide<platform::HttpClient>(http->shared());
    auto sources = std::make_shared<platform::AssetSources>();
    sources->setRemote(std::make_shared<platform::HttpAssetSource>(http->shared(), t.loop()));
    t.runtime().provide(sources);
    // As in the apps: the server's picture paths are prefixed with its address.
    AppConsts::IMAGE_BASE_PATH = server.url();
    // The user must exist before tokenFor() asks for its token below, and seed() stores bombings
    // under the same name.
    server.addUser("writer", "secret1");

    // Installed before the core exists, so notifications sent while the proxies are registered are
    // recorded as well. The lambda holds this object, which is why the destructor must remove it.
    platform::Facade::setMonitor([this](const platform::Notification& n) { seen.push_back(n); });
    hub = platform::Facade::getInstance(key_);
    config = platform::create<games::ConfigProxy>();
    // The "app:" address gives the host key "mobileApp", the one environment in the generated
    // document.
    config->setStartInfo(platform::StartInfo("app:/murovant", {}, platform::Edition::Android));
    config->setData(platform::XmlDocument::parse(configXml(server.url())));
    config->updateSpotsWithTrains();
    hub->registerProxy(config);
    serverProxy = platform::create<DeviceListServerProxy>();
    token = server.tokenFor("writer");
    // Set before registration, so the proxy is already signed in as "writer" when the core first
    // sees it.
    serverProxy->setToken(token);
    hub->registerProxy(serverProxy);
    bombings = platform::create<games::BombingsProxy>();
    hub->registerProxy(bombings);
    assets = platform::create<games::BombingAssetsProxy>();
    hub->registerProxy(assets);
    hub->registerCommand<games::OpenBlackbookCommand>(AppConsts::OPEN_BLACKBOOK);
    hub->registerCommand<games::OpenHallOfFameCommand>(AppConsts::OPEN_HALL_OF_FAME);
    hub->registerCommand<games::ShowBombingCommand>(AppConsts::SHOW_BOMBING);
    hub->registerCommand<games::PlayMovieFromHallOfFameCommand>(AppConsts::PLAY_MOVIE_FROM_HALL_OF_FAME);
}

// The monitor goes first, so nothing sent while the core is removed, or later, reaches a list that
// is being destroyed.
GalleryFixture::~GalleryFixture() {
    platform::Facade::setMonitor(nullptr);
    platform::Facade::removeCore(key_);
    AppConsts::restoreInitialFlags();
}

// Keeps the client turning until the list holds enough notifications of that name. Those recorded
// before the call count too, so waiting for a second one needs a count of 2, not 1.
bool GalleryFixture::waitFor(const std::string& name, std::size_t times) {
    return http->turnUntil([&] { return count(name) >= times; });
}

std::size_t GalleryFixture::count(const std::string& name) const {
    std::size_t n = 0;
    for (const auto& note : seen)
        n += note.name() == name;
    return n;
}

// Collects texts in the order sent. Both the name and the body type must fit, so a box sent under
// another name is left out.
std::vector<std::string> GalleryFixture::messages() const {
    std::vector<std::string> texts;
    for (const auto& note : seen)
        if (const auto* info = note.bodyAs<std::shared_ptr<games::InfoMessageVO>>();
            info && note.name() == AppConsts::SHOW_INFO_MESSEAGE)
            texts.push_back((*info)->message);
    return texts;
}

std::vector<std::string> GalleryFixture::names() const {
    std::vector<std::string> list;
    for (const auto& note : seen)
        list.push_back(note.name());
    return list;
}

// Searches from the newest back and, unlike messages(), accepts any notification name as long as
// the body is an info message. Returns null if there was none.
std::shared_ptr<games::InfoMessageVO> GalleryFixture::lastBox() const {
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
        if (const auto* info = it->bodyAs<std::shared_ptr<games::InfoMessageVO>>()) return *info;
    return nullptr;
}

// Seeds the server first and uses the id it returns, so the object matches a bombing the server
// really holds. With id 7 the picture path is "/pictures/7/original/paint-1.png", relative to the
// server.
std::shared_ptr<games::BombingVO> GalleryFixture::serverBombing(const std::string& spotId, bool published) {
    const std::string id = std::to_string(seed(published, spotId));
    const std::string pictures = "/pictures/" + id + "/original/";
    return std::make_shared<games::BombingVO>(nlohmann::json{{"id", id},
                                                             {"spotId", spotId},
                                                             {"username", "writer<1>"},
                                                             {"created_at", "2014-03-07 09:05:00"},
                                                             {"published", published},
                                                             {"image", pictures + "paint-1.png"},
                                                             {"image_mixed", pictures + "mixed-1.png"}});
}

// Page number and page count are taken as given and not checked against the list.
std::shared_ptr<games::BombingPageVO> GalleryFixture::page(
    std::vector<std::shared_ptr<games::BombingVO>> bombings, int number, int pages) {
    auto result = std::make_shared<games::BombingPageVO>();
    result->bombings = std::make_shared<games::BombingPageVO::Bombings>(std::move(bombings));
    result->page = number;
    result->pages = pages;
    return result;
}

// Nothing is stored on the server here. The assets id is derived from the id, so "5" gives
// "bombing_5".
std::shared_ptr<games::BombingVO> GalleryFixture::deviceBombing(const std::string& id,
                                                                const std::string& spotId) {
    auto bombing = std::make_shared<games::BombingVO>();
    bombing->id = id;
    bombing->assetsId = "bombing_" + id;
    bombing->spotId = spotId;
    return bombing;
}

// Marks a train as loaded with empty clips in place of real ones, working on the configuration's
// own record. An unknown id does nothing, and a second call adds its clips to those already there.
void GalleryFixture::loadTrain(const std::string& trainId, int clips) {
    for (const auto& train : config->getTrains({trainId})) {
        for (int i = 0; i < clips; ++i)
            train->addMovie(std::make_shared<platform::MovieClip>());
        // Set after the clips are in, so a train that reports itself loaded already has its
        // movies.
        train->setLoaded(true);
    }
}

// Adds the bombing directly to the server object, without a request, and returns its new id. The
// owner is the user whose token the fixture holds.
std::int64_t GalleryFixture::seed(bool published, const std::string& spotId) {
    testsupport::CommunityTestServer::SeedBombing bombing;
    bombing.owner = "writer";
    bombing.spotId = spotId;
    bombing.published = published;
    return server.addBombing(bombing);
}

}  // namespace testsupport
