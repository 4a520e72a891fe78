/*
 * Builds a fresh ConfigProxy for nearly every check from a load address, start parameters and a
 * parsed XML document, then compares its getters and the log with tables of expected values. The
 * start info goes in first and the document second, because reading the document picks the
 * environment by the host key of the load address. Tests share the fixture document, the AppConsts
 * flags and, within one test, the log and the services given to the runtime. The flags are put
 * back around each test, while the log is cleared by hand where cases must not see each other's
 * warnings. The last two tests read the shipped configuration instead of the fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/SpotVO.h"
#include "games/model/vo/TrainVO.h"
#include "platform/assets/AssetSources.h"
#include "platform/core/Create.h"
#include "platform/system/Settings.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using games::ConfigProxy;
using platform::Level;
using platform::XmlDocument;

namespace {

using Params = std::map<std::string, std::string>;

// Parsed on first use and then shared read-only by the tests. A broken file is not reported here;
// SetUp() checks ok() before a test body runs.
const XmlDocument& fixture() {
    static const XmlDocument doc =
        XmlDocument::parse(testsupport::readFile(testsupport::sourceDir() / "tests/games/model/config.xml"));
    return doc;
}

// A configuration holding the fallback spot, once by id and once only as an alternative id.
XmlDocument withFallback(bool asAlternativeId) {
    // In the first form the spot's own id is "wall", and "wall_berlin" leads to it only through
    // the alternative ids, so a test can tell which list was searched.
    const std::string fallback =
        asAlternativeId ? "<spot><id>wall</id><alternativeIds><id>wall_berlin</id></alternativeIds></spot>"
                        : "<spot><id>wall_berlin</id></spot>";
    // "truck" stands before the fallback, so getting "wall_berlin" for an unknown id cannot come
    // from simply taking the first spot. Each possible spot id has a train here, because spots
    // without one are dropped while reading.
    return XmlDocument::parse("<data><spots id=\"career\"><spot><id>truck</id></spot>" + fallback +
                              "</spots><trains><train id=\"truck\"/><train id=\"wall\"/>"
                              "<train id=\"wall_berlin\"/></trains></data>");
}

// Gives each test its own runtime, known flags and short ways to build a proxy.
struct ConfigProxyTest : ::testing::Test {
    // GoogleTest creates a new fixture object per test, so services provided and lines logged
    // through this member belong to one test. Inside a test they pile up over the cases of a loop.
    testsupport::TestRuntime t;

    void SetUp() override {
        // A fatal failure here skips the test body, so no test runs against a fixture that did not
        // parse; TearDown() still runs.
        ASSERT_TRUE(fixture().ok()) << fixture().error();
        // Restoring comes first so that the adjustment starts from the same values each time. The
        // defaults expected further down, such as sound off and zoomMovieToStage on, are those
        // after both calls.
        AppConsts::restoreInitialFlags();
        AppConsts::adjustConstsFromCompilerArgs();
    }
    // The flags are static and some tests overwrite them, so without this they would leak into
    // later tests of the same process.
    void TearDown() override { AppConsts::restoreInitialFlags(); }

    // Makes a proxy that has been started and filled, in that order. With the two calls swapped,
    // setData() would choose the environment before the load address is known.
    static std::shared_ptr<ConfigProxy> config(const std::string& loadAddress, const Params& params = {},
                                               const XmlDocument& doc = fixture()) {
        auto config = platform::create<ConfigProxy>();
        config->setStartInfo(platform::StartInfo(loadAddress, params, platform::Edition::Web));
        config->setData(doc);
        return config;
    }
    // Separates an absent parameter from an empty one: nullopt leaves the key out, while "" passes
    // the key with no text. The address leads to the "mobileApp" environment of the fixture, so no
    // environment warning gets in the way.
    static std::shared_ptr<ConfigProxy> withParam(const std::string& key, std::optional<std::string> value) {
        Params params;
        if (value) params[key] = *value;
        return config("app:/murovant", params);
    }
    // The text may be just a part of the message; "cant find" stands for both environment
    // warnings. Records of other levels do not count.
    bool warned(const std::string& text) { return t.log().contains(text, Level::Warn); }
};

}  // namespace

// For http and https the key ends at the first slash after the host, so a query that follows the
// host directly stays in it. Matching is case-sensitive: "D:" gives "local" but "d:" does not, and
// "HTTP:" is not taken as a web address. Whatever fits no rule, the empty address included,
// becomes "mobileApp".
TEST_F(ConfigProxyTest, TheHostKeyIsSchemeHostAndPortOrTheKindOfLocalAddress) {
    const struct {
        const char* address;
        const char* key;
    } cases[] = {
        {"http://murovant.example/game/murovant.swf", "http://murovant.example"},
        {"https://murovant.example:8443/a/b?c=d", "https://murovant.example:8443"},
        {"http://192.168.1.20:3000", "http://192.168.1.20:3000"},
        {"https://murovant.example?x=1", "https://murovant.example?x=1"},
        {"app:/murovant", "mobileApp"},
        {"file:///C:/games/murovant.swf", "mobileApp"},
        {"file:///D:/games/murovant.swf", "local"},
        {"D://games/murovant.swf", "local"},
        {"d://games/murovant.swf", "mobileApp"},
        {"HTTP://murovant.example/", "mobileApp"},
        {"", "mobileApp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(config(c.address)->getHostName(), c.key) << c.address;
}

// Follows the host key into the environment list and from there to a section of addresses. A key
// without an entry falls back to the default environment with a warning, while an entry that names
// a missing section gives empty addresses and no warning.
TEST_F(ConfigProxyTest, TheHostKeyChoosesTheEnvironmentAndItsAddresses) {
    const struct {
        const char* address;
        const char* loginUrl;  // tells the section apart
        const char* rateUrl;
        bool warning;
    } cases[] = {
        {"http://192.168.1.20:3000/murovant/", "http://127.0.0.1:3000/login.json", "", false},  // key missing
        {"file:///D:/murovant.swf", "http://127.0.0.1:3000/login.json", "", false},
        {"app:/murovant", "https://staging.murovant.example/login.json",
         "https://staging.murovant.example/api/v2/rate", false},
        // The first match wins.
        {"https://murovant.example/game/", "/login.json", "/api/v2/rate", false},
        // Plain and secure do not match each other; a later "environments" element is not read.
        {"http://murovant.example/game/", "/login.json", "/api/v2/rate", true},
        {"https://unknown.example/", "/login.json", "/api/v2/rate", true},
        {"https://preview.murovant.example/", "", "", false},  // names a missing section
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The log outlives a case, so an earlier fallback warning would otherwise be found again
        // in a case that expects none.
        t.log().clear();
        auto model = config(c.address);
        EXPECT_EQ(model->loginUrl(), c.loginUrl);
        EXPECT_EQ(model->rateUrl(), c.rateUrl);
        EXPECT_EQ(warned("setData() cant find environment for " + model->getHostName() +
                         ". switch to default environment."),
                  c.warning);
        // The fixture has a default environment, so this second warning must stay away even in the
        // cases that fall back to it.
        EXPECT_FALSE(warned("setData() cant find default environment."));
    }

    // The section for this host holds relative addresses and an empty base, so the getters return
    // paths without a host.
    auto web = config("https://murovant.example/game/");
    EXPECT_EQ(web->baseUrl(), "");
    EXPECT_EQ(web->logoutUrl(), "/logout.json");
    EXPECT_EQ(web->registerUrl(), "/api/v2/register.json");
    EXPECT_EQ(web->saveBombingsUrl(), "/api/v2/bombings.json") << "read from saveBombingUrl";
    EXPECT_EQ(web->saveBombingMixedUrl(), "/api/v2/bombingUploadMixed.json");
    // The placeholders come back unfilled; putting in page, number and type is left to the caller.
    EXPECT_EQ(web->getBombingsUrl(), "/api/v2/bombings.json?page=%PAGE%&num=%NUM%&type=%TYPE%");
    EXPECT_EQ(web->getMyBombingsUrl(), "/api/v2/mybombings.json");
    EXPECT_EQ(web->deleteUrl(), "/api/v2/delete/%ID%.json");
    EXPECT_EQ(config("app:/murovant")->baseUrl(), "https://staging.murovant.example");
}

// Covers the setting that replaces the server part of the addresses. Paths and placeholders are
// kept, absolute addresses lose their old origin, relative ones gain one, and the picture origin
// in AssetSources follows.
TEST_F(ConfigProxyTest, TheServerAddressSettingMovesEveryAddressAndThePicturesOrigin) {
    auto settings = std::make_shared<platform::Settings>();
    // Both services are provided before a proxy is built, because setData() reads the setting and
    // writes the origin while it runs.
    t.runtime().provide(settings);
    auto sources = std::make_shared<platform::AssetSources>();
    t.runtime().provide(sources);

    // Without the setting the environment's addresses stand, and their server gives the pictures.
    auto model = config("http://192.168.1.20:3000/murovant/");
    EXPECT_EQ(model->loginUrl(), "http://127.0.0.1:3000/login.json");
    EXPECT_EQ(sources->serverOrigin(), "http://127.0.0.1:3000");

    // Takes effect only for documents read afterwards, which is why the loop builds a new proxy
    // for each address.
    settings->set(ConfigProxy::SERVER_ADDRESS_SETTING, "http://localhost:9001");
    for (const char* address : {"http://192.168.1.20:3000/murovant/", "https://murovant.example/game/"}) {
        SCOPED_TRACE(address);  // absolute and relative addresses alike
        // Emptied on each pass, so the check at the end of the loop proves that this very
        // setData() call wrote the origin and not the one before.
        sources->setServerOrigin("");
        model = config(address);
        EXPECT_EQ(model->loginUrl(), "http://localhost:9001/login.json");
        EXPECT_EQ(model->deleteUrl(), "http://localhost:9001/api/v2/delete/%ID%.json");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the rest of the query is not compared.
        EXPECT_EQ(model->getBombingsUrl().rfind("http://localhost:9001/api/v2/bombings.json?page=%PAGE%", 0),
                  0u);
        EXPECT_EQ(sources->serverOrigin(), "http://localhost:9001");
    }
    // The model is the one from the last pass, whose own base address is empty.
    EXPECT_EQ(model->baseUrl(), "http://localhost:9001") << "an empty base address becomes the server's";

    // A relative configuration without the setting keeps the origin the run was given.
    settings->set(ConfigProxy::SERVER_ADDRESS_SETTING, "");
    // An empty setting counts as none, and relative addresses offer no origin to derive, so the
    // value set here must survive the reading.
    sources->setServerOrigin("http://page.example:8080");
    EXPECT_EQ(config("https://murovant.example/game/")->loginUrl(), "/login.json");
    EXPECT_EQ(sources->serverOrigin(), "http://page.example:8080");

    // An origin is scheme, host and port only. The path "/api" makes the whole value invalid, so
    // it is dropped rather than shortened, and the login address stays relative.
    settings->set(ConfigProxy::SERVER_ADDRESS_SETTING, "http://localhost:9001/api");
    EXPECT_EQ(config("https://murovant.example/game/")->loginUrl(), "/login.json");
    EXPECT_TRUE(
        warned("setData() the setting server.address is not an origin such as "
               "http://127.0.0.1:8765: ignored"));
}

TEST_F(ConfigProxyTest, WebsitePagesOnThisMachineMoveWithTheServerAddress) {
    auto settings = std::make_shared<platform::Settings>();
    t.runtime().provide(settings);
    settings->set("urls.website", "http://127.0.0.1:8765");
    settings->set("urls.androidAppUrl", "http://127.0.0.1:8765/apps/android");
    settings->set("urls.facebook", "https://www.facebook.com");
    settings->set("urls.iosAppUrl", "https://apps.example/murovant");
    // The value equals the website's, but the name does not start with "urls.", which shows that
    // the name decides along with the address.
    settings->set("xorcipher.key", "http://127.0.0.1:8765");
    settings->set(ConfigProxy::SERVER_ADDRESS_SETTING, "http://127.0.0.1:9001");
    // The returned proxy is not needed; what counts is the change left in the settings.
    config("http://192.168.1.20:3000/murovant/");
    EXPECT_EQ(settings->get("urls.website"), "http://127.0.0.1:9001");
    EXPECT_EQ(settings->get("urls.androidAppUrl"), "http://127.0.0.1:9001/apps/android");
    // Pages elsewhere, and settings that are no pages, stay.
    EXPECT_EQ(settings->get("urls.facebook"), "https://www.facebook.com");
    EXPECT_EQ(settings->get("urls.iosAppUrl"), "https://apps.example/murovant");
    EXPECT_EQ(settings->get("xorcipher.key"), "http://127.0.0.1:8765");
}

// Uses a document whose only environment is "mobileApp", so an address with another key has
// neither a match nor a default to fall back to.
TEST_F(ConfigProxyTest, WithoutADefaultEnvironmentEveryAddressIsEmpty) {
    const XmlDocument doc = XmlDocument::parse(
        "<data><environments><environment "
        "host=\"mobileApp\"><xmlPath>s</xmlPath></environment></environments>"
        "<globals><s><loginUrl>/login.json</loginUrl></s></globals></data>");
    // The host key matches, so the absent default is never looked for and nothing is logged.
    EXPECT_EQ(config("app:/murovant", {}, doc)->loginUrl(), "/login.json");
    EXPECT_FALSE(warned("cant find"));

    // Two warnings follow, first for the host and then for the default, and the proxy stays usable
    // with empty addresses.
    auto model = config("https://murovant.example/", {}, doc);
    EXPECT_EQ(model->loginUrl(), "");
    EXPECT_TRUE(warned(
        "setData() cant find environment for https://murovant.example. switch to default environment."));
    EXPECT_TRUE(warned("setData() cant find default environment."));
}

// Input that is not a configuration leaves the proxy as it was. setData() takes a std::any, so a
// wrong type shows only at run time and has to be handled there.
TEST_F(ConfigProxyTest, OnlyAConfigurationDocumentIsRead) {
    auto model = config("app:/murovant", {}, XmlDocument());  // after the construction's empty record
    EXPECT_FALSE(model->config().ok());
    EXPECT_TRUE(model->getTrains().empty());
    EXPECT_FALSE(warned("cant find")) << "nothing was read";

    model->setData(fixture());
    // Kept for comparison after the bad inputs. The elements are pointers, so equality means the
    // same records and not merely equal ones read again.
    const auto trains = model->getTrains();
    // Four kinds of wrong input: XML that breaks off, a well-formed document with another root, a
    // plain string that merely looks like XML, and a JSON object.
    for (const std::any& other :
         {std::any(XmlDocument::parse("<data><spots>")), std::any(XmlDocument::parse("<x/>")),
          std::any(std::string("<data/>")), std::any(nlohmann::json::object())})
        model->setData(other);
    EXPECT_EQ(model->getTrains(), trains) << "the configuration read before stays";
    EXPECT_EQ(model->loginUrl(), "https://staging.murovant.example/login.json");
    // A parse failure and a wrong root element have separate messages, and the second one names
    // the root it found.
    EXPECT_TRUE(t.log().contains("setData() not a configuration document: XML error", Level::Error));
    EXPECT_TRUE(t.log().contains("setData() not a configuration document: root element x", Level::Error));
    // The music playlist reads the sounds from the kept document.
    EXPECT_EQ(model->config().root().child("sounds").child("sound").attribute("title").text(), "First");
}

// getSpots() returns null both with no group chosen and with an unknown one, so callers must check
// before they dereference.
TEST_F(ConfigProxyTest, SpotGroupsKeepFileOrderAndLeaveOutSpotsWithoutATrain) {
    auto model = config("app:/murovant");
    EXPECT_EQ(model->getSpots(), nullptr) << "no group chosen";
    model->setSpotGroup("day");
    EXPECT_EQ(model->getSpots(), nullptr) << "no such group";
    model->setSpotGroup(AppConsts::SPOTS_CAREER);
    ASSERT_NE(model->getSpots(), nullptr);
    // Two spots share the id "s_bahn", so the location is added to tell them apart. Duplicates
    // within a group are kept, both in file order.
    std::vector<std::string> career;
    for (const auto& spot : *model->getSpots())
        career.push_back(spot->id + "/" + spot->location);
    EXPECT_EQ(career, (std::vector<std::string>{"s_bahn/Warschauer Strasse", "truck/", "s_bahn/duplicate"}));
    EXPECT_TRUE(
        t.log().contains("setData() spot ghost of group career has no train: left out", Level::Error));
    // Changing the group needs no new reading; the groups stay side by side and getSpots() follows
    // the chosen name.
    model->setSpotGroup("night");
    ASSERT_EQ(model->getSpots()->size(), 1u);
    EXPECT_EQ(model->getSpots()->front()->location, "Hafen");
}

// The lookup covers all groups, whichever is chosen. Ids are tried first, then alternative ids,
// then the spot "wall_berlin"; without that spot the answer is null.
TEST_F(ConfigProxyTest, TheSpotLookupTriesIdsThenAlternativeIdsThenTheFallback) {
    auto model = config("app:/murovant");
    const struct {
        const char* id;
        const char* found;  // id/location of the spot found, "" for none
    } cases[] = {
        {"s_bahn", "s_bahn/Warschauer Strasse"},  // the first of the duplicates
        {"1", "s_bahn/Warschauer Strasse"},
        {"s_bahn_2012", "s_bahn/Warschauer Strasse"},
        {"lorry", "truck/Hafen"},
        {"S_BAHN", ""},
        {"ghost", ""},  // left out for want of a train; there is no fallback spot here
        {"", ""},
    };
    for (const auto& c : cases) {
        // A null result is turned into "" so that misses fit the same table as hits.
        const auto spot = model->getSpotBySpotId(c.id);
        EXPECT_EQ(spot ? spot->id + "/" + spot->location : "", c.found) << c.id;
    }
    // "truck" is in both groups; either is found, and both share one train record.
    model->updateSpotsWithTrains();
    const auto truck = model->getSpotBySpotId("truck");
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->trainVO, model->getSpotBySpotId("lorry")->trainVO);
    EXPECT_EQ(model->getSpotByAlternativeSpotId("s_bahn"), nullptr) << "ids are not searched";

    // The fallback must be found in both forms, by its id and by its alternative id.
    for (bool asAlternativeId : {false, true}) {
        auto fallback = config("app:/murovant", {}, withFallback(asAlternativeId));
        const auto spot = fallback->getSpotBySpotId("unknown");
        ASSERT_NE(spot, nullptr);
        EXPECT_EQ(spot->id, asAlternativeId ? "wall" : "wall_berlin");
        // "truck" exists as an id but not as an alternative id, so this search ends at the
        // fallback, while the full lookup below finds the truck itself.
        EXPECT_EQ(fallback->getSpotByAlternativeSpotId("truck"), spot);
        EXPECT_EQ(fallback->getSpotBySpotId("truck")->id, "truck");
    }
}

// An empty id list means every train. Otherwise the list only filters: asking for "depot" and
// "s_bahn" still gives "s_bahn" first, and unknown or differently cased ids are skipped silently.
TEST_F(ConfigProxyTest, TrainsAreFoundByExactIdInFileOrder) {
    auto model = config("app:/murovant");
    const struct {
        std::vector<std::string> ids;
        std::vector<std::string> found;
    } cases[] = {
        {{}, {"s_bahn", "truck", "depot"}},
        {{"depot", "s_bahn"}, {"s_bahn", "depot"}},
        {{"S_BAHN", "nope"}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        for (const auto& train : model->getTrains(c.ids))
            found.push_back(train->id);
        EXPECT_EQ(found, c.found);
    }
    const auto first = model->getTrains({"s_bahn"}).front();
    EXPECT_EQ(first->url, "trains/s_bahn");
    EXPECT_EQ(first->weight, 5);
    EXPECT_EQ(model->getTrains({"truck"}).front()->weight, 0);
}

// Each spot id goes through the spot lookup to its train, and one train that is not loaded makes
// the answer false. Ids that lead to no spot do not hold it back.
TEST_F(ConfigProxyTest, AllTrainsLoadedFollowsTheSpotLookup) {
    auto model = config("app:/murovant");
    // Before the linking the spot has no train, which counts as not loaded.
    EXPECT_FALSE(model->allTrainsLoaded({"s_bahn"})) << "not linked yet";
    model->updateSpotsWithTrains();
    // Returns the model's own record, so setLoaded() on it is seen by allTrainsLoaded(). The id
    // must exist, because front() on an empty vector is undefined.
    const auto train = [&](const char* id) { return model->getTrains({id}).front(); };
    // For example, with "s_bahn" loaded, "1" leads to that train but "lorry" leads to "truck",
    // which is not loaded, so the answer is false.
    const struct {
        std::vector<std::string> loaded;
        std::vector<std::string> spotIds;
        bool all;
    } cases[] = {
        {{}, {}, true},
        {{}, {"nope", "ghost"}, true},  // lead to no spot
        {{}, {"s_bahn"}, false},
        {{"s_bahn"}, {"s_bahn", "1"}, true},
        {{"s_bahn"}, {"1", "lorry"}, false},
        {{"s_bahn", "truck"}, {"1", "lorry", "nope"}, true},
    };
    for (const auto& c : cases) {
        // The cases share one model, so flags set by the case before have to be cleared first.
        for (const auto& each : model->getTrains())
            each->setLoaded(false);
        for (const auto& id : c.loaded)
            train(id.c_str())->setLoaded(true);
        EXPECT_EQ(model->allTrainsLoaded(c.spotIds), c.all) << ::testing::PrintToString(c.spotIds);
    }
}

// Each setViewId() moves the current id into lastViewId(), while beforeLastViewId() changes only
// through its own setter.
TEST_F(ConfigProxyTest, SettingTheViewIdKeepsThePreviousOne) {
    auto model = config("app:/murovant");
    EXPECT_EQ(model->viewId(), "startMenu");
    EXPECT_EQ(model->lastViewId(), "");
    EXPECT_EQ(model->beforeLastViewId(), "");
    const struct {
        const char* set;
        // Setting "paint" twice makes it the previous view too; a repeated id is not filtered out.
        const char* last;
    } steps[] = {{"spotMenu", "startMenu"}, {"paint", "spotMenu"}, {"paint", "paint"}, {"video", "paint"}};
    for (const auto& step : steps) {
        model->setViewId(step.set);
        EXPECT_EQ(model->viewId(), step.set);
        EXPECT_EQ(model->lastViewId(), step.last);
    }
    model->setBeforeLastViewId("blackbook");
    // This value does not last: the next setViewId() overwrites it with "video", the view current
    // at that moment.
    model->setLastViewId("hallOfFame");
    model->setViewId("bombingDetail");
    EXPECT_EQ(model->lastViewId(), "video");
    EXPECT_EQ(model->beforeLastViewId(), "blackbook");
    // Going back to the previous screen swaps the two.
    model->setViewId(model->lastViewId());
    EXPECT_EQ(model->viewId(), "video");
    EXPECT_EQ(model->lastViewId(), "bombingDetail");
}

// The version is appended as it stands, even to a path that already has a query. A value with a
// slash, ampersand, space or percent sign is refused as a whole, and paths then stay plain.
TEST_F(ConfigProxyTest, TheVersionSuffixesPathsWhenItIsSafe) {
    const struct {
        std::optional<std::string> version;
        const char* path;
        const char* versioned;
        bool refused;
    } cases[] = {
        {"42", "config.xml", "config.xml?v=42", false},
        {"42", "trains/s_bahn?x=1", "trains/s_bahn?x=1?v=42", false},  // a second "?"
        {"1.2.0-rc_3", "assets/menu", "assets/menu?v=1.2.0-rc_3", false},
        {"", "config.xml", "config.xml", false},
        {std::nullopt, "config.xml", "config.xml", false},
        {"../../x", "config.xml", "config.xml", true},
        {"42&token=1", "config.xml", "config.xml", true},
        {"4 2", "config.xml", "config.xml", true},
        {"%2e", "config.xml", "config.xml", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.value_or("(absent)"));
        // A refusal logged by an earlier case would otherwise be taken for this one's.
        t.log().clear();
        auto model = withParam("version", c.version);
        EXPECT_EQ(model->getVersionPath(c.path), c.versioned);
        // A refused version reads back as empty, just like an absent one; only the warning tells
        // them apart, and an empty value gives none.
        EXPECT_EQ(model->version(), c.refused ? "" : c.version.value_or(""));
        EXPECT_EQ(warned("setStartInfo() version ignored"), c.refused);
    }
}

// Runs each of the four getters against the same 17 values, so they must agree on what counts as
// yes, no or neither.
TEST_F(ConfigProxyTest, YesNoParametersReadLooselyWithTheirDefaults) {
    enum Reading { Yes, No, Default };
    // Apart from "true" and "false" in lower case, the leading whole number decides: " 1" and
    // "1abc" give 1, "0.9" gives 0. Other numbers such as 2, -1 or 10, and text without a number,
    // leave the default.
    const struct {
        std::optional<std::string> value;
        Reading reading;
    } values[] = {
        {"1", Yes},      {"true", Yes},           {" 1", Yes},
        {"01", Yes},     {"1abc", Yes},           {"0x1", Yes},
        {"0", No},       {"false", No},           {"00", No},
        {"0.9", No},     {"2", Default},          {"-1", Default},
        {"10", Default}, {"True", Default},       {"yes", Default},
        {"", Default},   {std::nullopt, Default},
    };
    using Query = bool (ConfigProxy::*)() const;
    const struct {
        const char* parameter;
        Query query;
        bool fallback;  // with the flags as the start adjustment leaves them
    } parameters[] = {
        {"hardcoreMode", &ConfigProxy::isHardcoreMode, false},
        {"insertUsernameAllowed", &ConfigProxy::insertUsernameAllowed, true},
        {"zoomMovieToStage", &ConfigProxy::zoomMovieToStage, true},
        {"sound", &ConfigProxy::useSound, false},
    };
    for (const auto& p : parameters)
        for (const auto& v : values) {
            const bool expected = v.reading == Default ? p.fallback : v.reading == Yes;
            // The getter is called through a member pointer, which std::shared_ptr does not
            // support with an arrow, hence the dereference. The outer parentheses are needed
            // because a call binds tighter than the member access.
            EXPECT_EQ((*withParam(p.parameter, v.value).*p.query)(), expected)
                << p.parameter << "=" << v.value.value_or("(absent)");
        }

    // The flags are the defaults of sound and zoomMovieToStage and are joined to hardcoreMode.
    AppConsts::USE_SOUND = true;
    AppConsts::ZOOM_MOVIE_TO_STAGE = false;
    AppConsts::HARDCORE_MODE = true;
    EXPECT_TRUE(withParam("sound", "yes")->useSound());
    EXPECT_FALSE(withParam("sound", "0")->useSound());
    EXPECT_FALSE(withParam("zoomMovieToStage", std::nullopt)->zoomMovieToStage());
    // Unlike the other two, this flag is not a default: once it is on, an explicit "0" cannot
    // switch the mode off.
    EXPECT_TRUE(withParam("hardcoreMode", "0")->isHardcoreMode());
}

// Each mode is on if the parameter names it exactly or its flag is set. Other spellings, an empty
// value and no value switch nothing on.
TEST_F(ConfigProxyTest, TheModesFollowTheModeParameterAndTheFlags) {
    const struct {
        std::optional<std::string> mode;
        bool noLogin, video, edit;
    } cases[] = {
        {"MODE_NO_LOGIN", true, false, false},     {"MODE_VIDEO", false, true, false},
        {"MODE_EDIT_BOMBING", false, false, true}, {"MODE_REGULAR", false, false, false},
        {"mode_video", false, false, false},       {"", false, false, false},
        {std::nullopt, false, false, false},
    };
    for (const auto& c : cases) {
        auto model = withParam("mode", c.mode);
        SCOPED_TRACE(c.mode.value_or("(absent)"));
        EXPECT_EQ(model->isModeNoLogin(), c.noLogin);
        EXPECT_EQ(model->isModeVideo(), c.video);
        EXPECT_EQ(model->isModeEditBombing(), c.edit);
    }
    // With the flags on, even "MODE_REGULAR" leaves all three modes active at once, so callers
    // cannot treat them as exclusive.
    AppConsts::USE_MODE_NO_LOGIN = AppConsts::USE_MODE_VIDEO = AppConsts::USE_EDIT_MODE = true;
    auto flagged = withParam("mode", "MODE_REGULAR");
    EXPECT_TRUE(flagged->isModeNoLogin() && flagged->isModeVideo() && flagged->isModeEditBombing());

    // An empty id does not start the single-spot mode, yet getSpotIdFromOutSide() still returns it
    // as present and keeps it apart from nullopt.
    const struct {
        std::optional<std::string> spotId;
        bool spotOnly;
    } spots[] = {{"s_bahn", true}, {"", false}, {std::nullopt, false}};
    for (const auto& c : spots) {
        auto model = withParam("spotId", c.spotId);
        EXPECT_EQ(model->isModeSpotOnly(), c.spotOnly);
        EXPECT_EQ(model->getSpotIdFromOutSide(), c.spotId);
    }

    // Online and app are not opposites: a local file and an empty address are neither.
    const struct {
        const char* address;
        bool online, app;
    } addresses[] = {{"http://murovant.example/", true, false},
                     {"https://murovant.example/", true, false},
                     {"app:/murovant", false, true},
                     {"file:///D:/murovant.swf", false, false},
                     {"", false, false}};
    for (const auto& c : addresses) {
        auto model = config(c.address);
        EXPECT_EQ(model->isMovieOnline(), c.online) << c.address;
        EXPECT_EQ(model->isMovieApp(), c.app) << c.address;
    }
}

// Each value carries the same marker word, so one search over the records covers them all. The
// version contains a slash and is refused, which also puts the refusal message to the test.
TEST_F(ConfigProxyTest, StartParametersAreNeverLoggedWhole) {
    const Params secrets = {{"token", "tok-SECRET-1"},
                            {"_blog_session", "session-SECRET-2"},
                            {"authenticity_token", "auth-SECRET-3"},
                            {"version", "bad/SECRET-4"}};
    // The address has a marked value in its query as well, so logging the load address in full
    // would fail the test.
    config("https://murovant.example/game/?token=SECRET-5", secrets);
    // Makes sure the parameters were logged at all; with an empty log the loop below would prove
    // nothing.
    EXPECT_TRUE(t.log().contains("token", Level::Debug)) << "the names are logged";
    for (const auto& record : t.log().records())
        EXPECT_EQ(record.message.find("SECRET"), std::string::npos) << record.message;
}

// The ids keep one entry per bombing, so positions match the supplied list. A bombing without a
// spotId gives "", and the number 7 becomes the text "7".
TEST_F(ConfigProxyTest, SuppliedBombingsGiveTheirSpotIdsInOrder) {
    auto model = config("app:/murovant");
    // Before anything is supplied the optional is empty, and the id list is simply empty instead
    // of failing.
    EXPECT_FALSE(model->bombings().has_value());
    EXPECT_TRUE(model->getBombingSpotIds().empty());
    model->setBombings(std::vector<nlohmann::json>{
        {{"id", 3}, {"spotId", "s_bahn"}}, {{"id", 4}}, {{"id", 5}, {"spotId", 7}}});
    EXPECT_EQ(model->getBombingSpotIds(), (std::vector<std::string>{"s_bahn", "", "7"}));
    EXPECT_EQ(model->bombings()->size(), 3u);
}

// The development environments of the shipped configuration reach their servers only over https or
// on this machine, so no login crosses a network in the clear.
TEST_F(ConfigProxyTest, ShippedAddressesAreSecureOrLoopback) {
    const auto file = testsupport::sourceDir() / "assets/config.xml";
    // Without the shipped file the test is reported as skipped, not as failed.
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no shipped configuration yet";
    const XmlDocument doc = XmlDocument::parse(testsupport::readFile(file));
    ASSERT_TRUE(doc.ok()) << doc.error();
    // Plain http is accepted only for names of this machine; https is accepted for every host.
    const std::vector<std::string> allowed = {"https://", "http://127.0.0.1", "http://localhost",
                                              "http://[::1]"};
    const char* keys[] = {"baseUrl",        "loginUrl",         "logoutUrl",
                          "registerUrl",    "saveBombingUrl",   "saveBombingMixedUrl",
                          "getBombingsUrl", "getMyBombingsUrl", "deleteUrl",
                          "rateUrl"};
    // Starts from the environments and looks up the section each one names, so a section under
    // "globals" that no environment uses is not checked.
    for (const platform::XmlNode& environment : doc.root().child("environments").children("environment")) {
        const std::string section = environment.child("xmlPath").text();
        for (const char* key : keys) {
            const std::string address = doc.root().child("globals").child(section).child(key).text();
            // A key missing from the section has empty text and is passed over here too.
            if (address.find("://") == std::string::npos) continue;  // relative to the page
            bool ok = false;
            for (const auto& prefix : allowed)
                ok = ok || (address.rfind(prefix, 0) == 0 &&
                            (prefix == "https://" || address.size() == prefix.size() ||
                             address[prefix.size()] == ':' || address[prefix.size()] == '/'));
            EXPECT_TRUE(ok) << section << "/" << key << ": " << address;
        }
    }
}

// The shipped configuration reads cleanly: every spot keeps its train, and the alternative id leads
// to its spot.
TEST_F(ConfigProxyTest, TheShippedConfigurationLinksEverySpotToItsTrain) {
    const XmlDocument doc =
        XmlDocument::parse(testsupport::readFile(testsupport::sourceDir() / "assets/config.xml"));
    ASSERT_TRUE(doc.ok()) << doc.error();
    auto shipped = config("app:/murovant", {}, doc);
    // Needed before the loop below, as trainVO is filled only by this call.
    shipped->updateSpotsWithTrains();
    shipped->setSpotGroup(AppConsts::SPOTS_CAREER);
    ASSERT_NE(shipped->getSpots(), nullptr);
    // An empty group would let the loop pass without checking a single spot.
    ASSERT_FALSE(shipped->getSpots()->empty());
    for (const auto& spot : *shipped->getSpots())
        EXPECT_NE(spot->trainVO, nullptr) << spot->id;
    const auto berlin = shipped->getSpotByAlternativeSpotId("east_side_gallery");
    ASSERT_NE(berlin, nullptr);
    EXPECT_EQ(berlin->id, "wall_berlin");
    EXPECT_EQ(berlin->timeLimit, 420);
    // The empty text is part of every message, so this demands that no error at all was logged,
    // including a spot left out for want of a train.
    EXPECT_FALSE(t.log().contains("", Level::Error));
}
