/*
 * Turns the start information and the parsed configuration document into the answers the rest of
 * the program asks for. Start information has to arrive first, because the choice of server
 * environment compares host keys with the load address. Reading the document fills trains, then
 * spot groups, then the server addresses, each step leaning on the one before. Trains are joined
 * to spots in a separate later step, so a freshly read spot carries no link made here. Lookups are
 * plain walks over these lists, and the mode questions go back to the start parameters on every
 * call.
 */
#include "games/model/ConfigProxy.h"

#include <map>

#include "coreLib/utils/Arrays.h"
#include "coreLib/utils/StringUtils.h"
#include "coreLib/utils/ValueUtils.h"
#include "coreLib/utils/XMLs.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/model/vo/TrainVO.h"
#include "platform/assets/AssetSources.h"
#include "platform/core/Runtime.h"
#include "platform/net/WebOrigin.h"
#include "platform/system/Settings.h"

namespace games {

using corelib::StringUtils;
using corelib::ValueUtils;
using corelib::XMLs;

namespace {

// A version goes into file and picture addresses, so it may hold nothing that changes what they
// name (no "/", "?", "#", "%" or "..").
bool isSafeVersion(const std::string& version) {
    // One disallowed character rejects the whole text; nothing is stripped or replaced. "1.2_b-3"
    // passes, "1.2/b" fails at the slash, and an empty version passes because the loop has nothing
    // to test. The explicit ranges admit ASCII letters only, independent of the locale.
    for (const char c : version) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '.' || c == '_' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

}  // namespace

ConfigProxy::ConfigProxy() : BaseProxy(AppConsts::CONFIG_PROXY) {
    log = platform::Logger("games.model::ConfigProxy");
}

// Stores the information before anything else, since the host key written to the log and the
// version are both read back from the stored copy.
void ConfigProxy::setStartInfo(platform::StartInfo info) {
    startInfo_ = std::move(info);
    // Some parameters are secrets (auth token, session), and the load address's query may carry them
    // too: only the parameters' names and the host key go to the log.
    std::string names;
    for (const auto& [name, value] : startInfo_.parameters())
        names += (names.empty() ? "" : ", ") + name;
    log.debug("setStartInfo() host {0}, parameters: {1}", getHostName(), names);

    // An absent parameter and an empty one both end as "", the state in which paths stay
    // unversioned. A rejected version falls back to the same state instead of stopping the start.
    version_ = startInfo_.parameter("version").value_or("");
    if (!isSafeVersion(version_)) {
        log.warn("setStartInfo() version ignored: only letters, digits, \".\", \"_\" and \"-\" are allowed");
        version_.clear();
    }
}

void ConfigProxy::setData(std::any data) {
    // The pointer form of any_cast yields null for a record of another type instead of throwing,
    // so the call made with an empty record simply ends here.
    const auto* document = std::any_cast<platform::XmlDocument>(&data);
    if (!document) return;  // the empty record of the construction
    // Both checks come before any member is touched, so a broken document or a wrong root element
    // leaves the configuration read earlier in force.
    const platform::XmlNode root = document->root();
    if (!document->ok() || root.name() != "data") {
        log.error("setData() not a configuration document: {0}",
                  document->ok() ? "root element " + root.name() : document->error());
        return;
    }
    // The copy has to be taken before the record is moved on, because the pointer refers to the
    // document inside that record.
    config_ = *document;
    BaseProxy::setData(std::move(data));

    // Trains are rebuilt before the spots, since the loop below rejects each spot that finds no
    // train in this list. In the other order a first read would drop every spot.
    trains_.clear();
    for (const platform::XmlNode& node : root.children("trains").children("train"))
        trains_.push_back(std::make_shared<TrainVO>(node));

    spotGroups_.clear();
    for (const platform::XmlNode& group : root.children("spots")) {
        const std::string groupId = XMLs::str(group.attribute("id"));
        Spots spots;
        for (const platform::XmlNode& node : group.children("spot")) {
            auto spot = std::make_shared<SpotVO>(node);
            // The braces make a list of one id. Even a spot with an empty id therefore asks for
            // the train named "", not for the empty list, which would return all trains and let
            // the spot through.
            if (getTrains({spot->id}).empty()) {
                log.error("setData() spot {0} of group {1} has no train: left out", spot->id, groupId);
                continue;
            }
            spots.push_back(std::move(spot));
        }
        spotGroups_[groupId] = std::move(spots);  // a later group of the same id replaces it
    }

    // Without a matching environment the section is an empty node, so each address below is
    // overwritten with "" and none survives from an earlier document.
    const std::string sectionName = environmentSection(root);
    const platform::XmlNode section =
        sectionName.empty() ? platform::XmlNode() : root.child("globals").child(sectionName);
    const auto url = [&section](const char* key) { return XMLs::str(section.child(key)); };
    baseUrl_ = url("baseUrl");
    loginUrl_ = url("loginUrl");
    logoutUrl_ = url("logoutUrl");
    registerUrl_ = url("registerUrl");
    saveBombingsUrl_ = url("saveBombingUrl");
    saveBombingMixedUrl_ = url("saveBombingMixedUrl");
    getBombingsUrl_ = url("getBombingsUrl");
    getMyBombingsUrl_ = url("getMyBombingsUrl");
    deleteUrl_ = url("deleteUrl");
    rateUrl_ = url("rateUrl");
    // Has to follow the ten assignments, because it rewrites those members in place. A later read
    // starts again from the document's own addresses.
    moveToServerAddress();
}

void ConfigProxy::moveToServerAddress() {
    const platform::Runtime& runtime = platform::Runtime::current();
    auto* settings = runtime.find<platform::Settings>();
    const std::string address = settings ? settings->get(SERVER_ADDRESS_SETTING, "") : "";
    if (platform::WebOrigin::isOrigin(address)) {
        // The list holds pointers, so each pass changes the member itself. An address member added
        // to the class has to be entered here too, or it would keep pointing at the configured
        // server.
        for (std::string* url :
             {&baseUrl_, &loginUrl_, &logoutUrl_, &registerUrl_, &saveBombingsUrl_, &saveBombingMixedUrl_,
              &getBombingsUrl_, &getMyBombingsUrl_, &deleteUrl_, &rateUrl_})
            *url = platform::WebOrigin::moveTo(*url, address);
        // In local play the website (and the store and social pages standing in on it) is the
        // community server on this machine: its pages move along, so no link ends at an old port.
        for (const auto& [key, value] : std::map<std::string, std::string>(settings->values()))
            if (key.rfind(WEBSITE_SETTINGS_PREFIX, 0) == 0 && platform::WebOrigin::isLoopback(value))
                settings->set(key, platform::WebOrigin::moveTo(value, address));
    } else if (!address.empty()) {
        // Reached only with a non-empty value: an unset setting leaves the configured addresses
        // alone without a warning.
        log.warn("setData() the setting {0} is not an origin such as http://127.0.0.1:8765: ignored",
                 SERVER_ADDRESS_SETTING);
    }
    // The server's picture paths ("/pictures/...") are relative to the server that gave them; a
    // relative gallery address leaves the run's own origin (the page's, in a browser) in place.
    const std::string origin = platform::WebOrigin::of(getBombingsUrl_);
    auto* sources = runtime.find<platform::AssetSources>();
    if (sources && !origin.empty()) sources->setServerOrigin(origin);
}

// Goes from host key to environment, and from there to the text of its "xmlPath", which is the
// name of a child of "globals". The exact host is tried first, then the entry whose host is
// "default"; "" tells the caller that neither exists.
std::string ConfigProxy::environmentSection(const platform::XmlNode& root) const {
    const std::string host = getHostName();
    const platform::XmlNodeList environments = root.child("environments").children("environment");
    const auto withHost = [&environments](const std::string& key) {
        for (const platform::XmlNode& environment : environments)
            if (XMLs::str(environment.attribute("host")) == key) return environment;
        return platform::XmlNode();
    };
    platform::XmlNode environment = withHost(host);
    if (!environment) {
        log.warn("setData() cant find environment for {0}. switch to default environment.", host);
        environment = withHost("default");
        if (!environment) {
            log.warn("setData() cant find default environment.");
            return "";
        }
    }
    return XMLs::str(environment.child("xmlPath"));
}

ConfigProxy::Trains ConfigProxy::getTrains(const std::vector<std::string>& ids) const {
    // An empty list means "no filter", so a caller that has computed a list of ids must handle the
    // empty case itself if it wants no trains.
    if (ids.empty()) return trains_;
    Trains found;
    for (const auto& train : trains_)
        if (corelib::Arrays::contains(ids, train->id)) found.push_back(train);
    return found;
}

// An unknown id usually leads to the fallback spot, so the answer then depends on that spot's
// train. A spot not yet linked to a train counts as not loaded, which makes
// updateSpotsWithTrains() a precondition for a true answer about any spot found. An empty list
// gives true.
bool ConfigProxy::allTrainsLoaded(const std::vector<std::string>& spotIds) const {
    for (const std::string& id : spotIds) {
        const auto spot = getSpotBySpotId(id);
        if (spot && !(spot->trainVO && spot->trainVO->isLoaded())) return false;
    }
    return true;
}

void ConfigProxy::updateSpotsWithTrains() {
    for (auto& [groupId, spots] : spotGroups_)
        for (auto& spot : spots) {
            const Trains trains = getTrains({spot->id});
            // If several trains share the id, the first in file order is taken. Reading a new
            // document creates new spots, which need this linking again.
            spot->trainVO = trains.empty() ? nullptr : trains.front();
        }
}

// The pointer leads into the group map, so it must not be kept across another setData(), which
// clears that map.
const ConfigProxy::Spots* ConfigProxy::getSpots() const {
    const auto it = spotGroups_.find(spotGroup_);
    return it == spotGroups_.end() ? nullptr : &it->second;
}

// Groups are walked in the map's key order, and the first match ends the search; a spot id
// repeated in a later group is not reached.
std::shared_ptr<SpotVO> ConfigProxy::findById(const std::string& id) const {
    for (const auto& [groupId, spots] : spotGroups_)
        for (const auto& spot : spots)
            if (spot->id == id) return spot;
    return nullptr;
}

std::shared_ptr<SpotVO> ConfigProxy::findByAlternativeId(const std::string& id) const {
    for (const auto& [groupId, spots] : spotGroups_)
        for (const auto& spot : spots)
            if (spot->hasAlternativeId(id)) return spot;
    return nullptr;
}

// A spot's own id takes precedence over another spot that lists the same text as an alternative,
// because the direct search covers all groups first.
std::shared_ptr<SpotVO> ConfigProxy::getSpotBySpotId(const std::string& id) const {
    if (auto spot = findById(id)) return spot;
    return getSpotByAlternativeSpotId(id);
}

std::shared_ptr<SpotVO> ConfigProxy::getSpotByAlternativeSpotId(const std::string& id) const {
    if (auto spot = findByAlternativeId(id)) return spot;
    if (auto spot = findById(FALLBACK_SPOT_ID)) return spot;
    return findByAlternativeId(FALLBACK_SPOT_ID);
}

// Keeps one entry per bombing, duplicates included, so positions match those of the supplied list.
std::vector<std::string> ConfigProxy::getBombingSpotIds() const {
    std::vector<std::string> ids;
    if (!bombings_) return ids;
    // Read as the bombing record reads it, so that the ids match the records the start routing makes.
    for (const nlohmann::json& bombing : *bombings_)
        ids.push_back(BombingVO(bombing).spotId);
    return ids;
}

// By value: the new id may be lastViewId() itself, which the first step overwrites.
void ConfigProxy::setViewId(std::string id) {
    // With "A" shown and "B" before it, going back to "B" leaves "A" as the last id and "B" as the
    // current one. Swapping the two lines would lose "A".
    lastViewId_ = std::move(viewId_);
    viewId_ = std::move(id);
}

// With version "1.2", "config.xml" becomes "config.xml?v=1.2".
std::string ConfigProxy::getVersionPath(const std::string& path) const {
    return version_.empty() ? path : path + "?v=" + version_;
}

std::string ConfigProxy::getHostName() const {
    const std::string& address = startInfo_.loadAddress();
    if (StringUtils::beginsWith(address, "http")) {
        const std::string scheme = StringUtils::beginsWith(address, "https://") ? "https://" : "http://";
        return scheme + StringUtils::beforeFirst(StringUtils::afterFirst(address, scheme), "/");
    }
    if (StringUtils::beginsWith(address, "D://") || StringUtils::beginsWith(address, "file:///D"))
        return "local";
    return "mobileApp";
}

bool ConfigProxy::modeIs(const char* mode) const {
    // An absent parameter is an empty optional, which compares unequal to every mode name.
    return startInfo_.parameter("mode") == mode;
}

bool ConfigProxy::isModeNoLogin() const {
    return modeIs(MODE_NO_LOGIN) || AppConsts::USE_MODE_NO_LOGIN;
}
bool ConfigProxy::isModeVideo() const {
    return modeIs(MODE_VIDEO) || AppConsts::USE_MODE_VIDEO;
}
bool ConfigProxy::isModeEditBombing() const {
    return modeIs(MODE_EDIT_BOMBING) || AppConsts::USE_EDIT_MODE;
}

bool ConfigProxy::isHardcoreMode() const {
    // The constant can only switch this on: when it is set, a parameter saying otherwise has no
    // effect. In zoomMovieToStage() and useSound() the constant is merely the default, which the
    // parameter can override.
    return ValueUtils::isTrue(startInfo_.parameter("hardcoreMode"), false) || AppConsts::HARDCORE_MODE;
}

std::optional<std::string> ConfigProxy::getSpotIdFromOutSide() const {
    return startInfo_.parameter("spotId");
}

bool ConfigProxy::isModeSpotOnly() const {
    // Unlike getSpotIdFromOutSide(), which hands on a present but empty value, this treats empty
    // and absent alike.
    return !startInfo_.parameter("spotId").value_or("").empty();
}

bool ConfigProxy::insertUsernameAllowed() const {
    return ValueUtils::isTrue(startInfo_.parameter("insertUsernameAllowed"), true);
}

bool ConfigProxy::zoomMovieToStage() const {
    return ValueUtils::isTrue(startInfo_.parameter("zoomMovieToStage"), AppConsts::ZOOM_MOVIE_TO_STAGE);
}

bool ConfigProxy::useSound() const {
    return ValueUtils::isTrue(startInfo_.parameter("sound"), AppConsts::USE_SOUND);
}

bool ConfigProxy::isMovieOnline() const {
    // The prefix also covers "https". An address can match neither this nor isMovieApp(), for
    // example one that begins with "file:", so one being false does not imply the other.
    return StringUtils::beginsWith(startInfo_.loadAddress(), "http");
}

bool ConfigProxy::isMovieApp() const {
    return StringUtils::beginsWith(startInfo_.loadAddress(), "app");
}

}  // namespace games
