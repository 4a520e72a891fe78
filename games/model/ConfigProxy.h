#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "coreLib/baseClasses/BaseProxy.h"
#include "games/consts/AppConsts.h"
#include "platform/system/StartInfo.h"
#include "platform/xml/XmlDocument.h"

namespace games {

class MovieVO;
class SpotVO;
class TrainVO;

// Registered as "CONFIG_PROXY": the configuration model. It reads "config.xml" once the asset batch
// has loaded, picks the server environment by the address the program was loaded from, and answers
// every part's questions about server addresses, spot groups, spots, trains, the start parameters
// and modes, the screen shown, the bombings the embedding page supplied and the next replay playlist.
class ConfigProxy : public corelib::BaseProxy {
public:
    using Spots = std::vector<std::shared_ptr<SpotVO>>;
    using Trains = std::vector<std::shared_ptr<TrainVO>>;

    // Values of the start parameter "mode".
    static constexpr const char* MODE_NO_LOGIN = "MODE_NO_LOGIN";
    static constexpr const char* MODE_VIDEO = "MODE_VIDEO";
    static constexpr const char* MODE_EDIT_BOMBING = "MODE_EDIT_BOMBING";
    // The spot that stands in for an id that the configuration does not know.
    static constexpr const char* FALLBACK_SPOT_ID = "wall_berlin";
    // A setting: an origin ("http://127.0.0.1:9000") that every server address of the chosen
    // environment moves to, so the shipped configuration can reach a server on any host and port.
    static constexpr const char* SERVER_ADDRESS_SETTING = "server.address";
    // The settings of the website's pages ("urls.website" and the like); those on this machine move
    // to the server address with the server.
    static constexpr const char* WEBSITE_SETTINGS_PREFIX = "urls.";

    ConfigProxy();

    // The program's start information, handed over before registration; it does not change later.
    // A "version" that may not go into file addresses is ignored with a warning.
    void setStartInfo(platform::StartInfo info);
    const platform::StartInfo& startInfo() const { return startInfo_; }

    // Reads a configuration document (a platform::XmlDocument whose root is "data"): spot groups,
    // trains, the environment and its URL set. Anything else (the empty record of the construction)
    // changes nothing. A spot without a train record is logged as an error and left out of its group,
    // as nothing could ever load its train.
    void setData(std::any data) override;
    // The document last read, for the music playlist's "sounds".
    const platform::XmlDocument& config() const { return config_; }

    // The URL set of the chosen environment, moved to the setting "server.address" when it is set
    // ("" for a key the section lacks, the bare origin then). The origin of the gallery address
    // becomes the run's server origin, from which the server's picture paths load.
    const std::string& baseUrl() const { return baseUrl_; }
    const std::string& loginUrl() const { return loginUrl_; }
    const std::string& logoutUrl() const { return logoutUrl_; }
    const std::string& registerUrl() const { return registerUrl_; }
    // Read from the element "saveBombingUrl".
    const std::string& saveBombingsUrl() const { return saveBombingsUrl_; }
    const std::string& saveBombingMixedUrl() const { return saveBombingMixedUrl_; }
    // With the placeholders %PAGE%, %NUM% and %TYPE%.
    const std::string& getBombingsUrl() const { return getBombingsUrl_; }
    const std::string& getMyBombingsUrl() const { return getMyBombingsUrl_; }
    // With the placeholder %ID%.
    const std::string& deleteUrl() const { return deleteUrl_; }
    const std::string& rateUrl() const { return rateUrl_; }

    // Every configured train for an empty list, else those whose id is in the list, in file order.
    Trains getTrains(const std::vector<std::string>& ids = {}) const;
    // False as soon as one id leads, through the spot lookup, to a spot whose train is not loaded;
    // ids that lead to no spot are skipped.
    bool allTrainsLoaded(const std::vector<std::string>& spotIds) const;
    // Links every spot of every group to the train of its id (run once by the start routing).
    void updateSpotsWithTrains();

    void setSpotGroup(const std::string& id) { spotGroup_ = id; }
    const std::string& getSpotGroup() const { return spotGroup_; }
    // The current group's spots in file order; null until a group id naming a group is set.
    const Spots* getSpots() const;
    void setSpot(std::shared_ptr<SpotVO> spot) { spot_ = std::move(spot); }
    const std::shared_ptr<SpotVO>& getSpot() const { return spot_; }

    // The spot with this id, else the one that lists it as an alternative id, else the fallback spot
    // found the same way, else null. Spot ids of different groups are searched in no fixed order.
    std::shared_ptr<SpotVO> getSpotBySpotId(const std::string& id) const;
    // The same lookup without the first step.
    std::shared_ptr<SpotVO> getSpotByAlternativeSpotId(const std::string& id) const;

    // The bombing objects the embedding page supplied; none when it supplied none.
    const std::optional<std::vector<nlohmann::json>>& bombings() const { return bombings_; }
    void setBombings(std::optional<std::vector<nlohmann::json>> bombings) { bombings_ = std::move(bombings); }
    // The spotId of each supplied bombing in text form, in order; "" for one without.
    std::vector<std::string> getBombingSpotIds() const;

    // The replay playlist that the replay player takes on "SHOW_MOVIE".
    const std::shared_ptr<MovieVO>& movieVO() const { return movieVO_; }
    void setMovieVO(std::shared_ptr<MovieVO> movie) { movieVO_ = std::move(movie); }

    // The screen-id history: setting viewId first moves the previous id into lastViewId, also when
    // the new id equals it. beforeLastViewId is the screen to return to from a bombing detail or
    // from painting.
    const std::string& viewId() const { return viewId_; }
    void setViewId(std::string id);
    const std::string& lastViewId() const { return lastViewId_; }
    void setLastViewId(const std::string& id) { lastViewId_ = id; }
    const std::string& beforeLastViewId() const { return beforeLastViewId_; }
    void setBeforeLastViewId(const std::string& id) { beforeLastViewId_ = id; }

    // The start parameter "version", "" when absent, empty or refused.
    const std::string& version() const { return version_; }
    // The path followed by "?v=" and the version (always "?", also after a query); unchanged without
    // a version.
    std::string getVersionPath(const std::string& path) const;
    // The environment's key of the load address: scheme, host and port for a web address, "local"
    // for one on drive D, "mobileApp" for everything else.
    std::string getHostName() const;

    // The start parameters and modes. Each reads its parameter afresh; the flags of AppConsts are
    // joined by "or" or serve as the default.
    bool isModeNoLogin() const;
    bool isModeVideo() const;
    bool isModeEditBombing() const;
    bool isHardcoreMode() const;
    std::optional<std::string> getSpotIdFromOutSide() const;
    bool isModeSpotOnly() const;
    bool insertUsernameAllowed() const;
    bool zoomMovieToStage() const;
    bool useSound() const;
    // The load address begins with "http": the web edition served from a web server.
    bool isMovieOnline() const;
    // The load address begins with "app": the installed apps.
    bool isMovieApp() const;

private:
    bool modeIs(const char* mode) const;
    // The section of "globals" that the environment of the host key names.
    std::string environmentSection(const platform::XmlNode& root) const;
    void moveToServerAddress();
    std::shared_ptr<SpotVO> findById(const std::string& id) const;
    std::shared_ptr<SpotVO> findByAlternativeId(const std::string& id) const;

    platform::StartInfo startInfo_;
    std::string version_;
    platform::XmlDocument config_;
    std::map<std::string, Spots> spotGroups_;
    Trains trains_;
    std::string spotGroup_;
    std::shared_ptr<SpotVO> spot_;
    std::string viewId_ = AppConsts::VIEW_START_MENU;
    std::string lastViewId_;
    std::string beforeLastViewId_;
    std::optional<std::vector<nlohmann::json>> bombings_;
    std::shared_ptr<MovieVO> movieVO_;
    std::string baseUrl_, loginUrl_, logoutUrl_, registerUrl_, saveBombingsUrl_, saveBombingMixedUrl_,
        getBombingsUrl_, getMyBombingsUrl_, deleteUrl_, rateUrl_;
};

}  // namespace games
