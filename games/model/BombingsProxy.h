#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "coreLib/baseClasses/BaseProxy.h"
#include "games/consts/AppConsts.h"
#include "platform/render/BitmapData.h"

namespace platform {
class PictureLoader;
}

namespace games {

class BombingPageVO;
class BombingVO;
class ConfigProxy;
class JsonService;
class JsonServiceEvent;
class ServerProxy;

// Registered as "BOMBINGS_PROXY": the gallery model. It loads and caches the pages of the hall of fame
// (by gallery type and page) and of the blackbook (the writer's server bombings merged with the
// device copies), announcing them with "HALL_OF_FAME_LOADED" and "BLACKBOOK_LOADED", and prepares the
// replay of one bombing. Both caches are read under bombingPage, the page the commands asked for.
class BombingsProxy : public corelib::BaseProxy {
public:
    BombingsProxy();

    void onRegister() override;

    std::int32_t bombingPage = 1;

    // The type becomes current, the page 1 and the hall-of-fame cache empty, also for the same type.
    void setGalleryType(const std::string& type);
    const std::string& galleryType() const { return galleryType_; }

    // Loads hall-of-fame page bombingPage; the error box when it fails.
    void loadBombings();
    std::shared_ptr<BombingPageVO> getCurrentBombingPage() const;
    // Fills the blackbook from the device at once, then asks the server and merges its answer.
    void loadMyBombings();
    std::shared_ptr<BombingPageVO> getCurrentMyBombingPage() const;

    void setCurrentBombing(std::shared_ptr<BombingVO> bombing) { currentBombing_ = std::move(bombing); }
    const std::shared_ptr<BombingVO>& getCurrentBombing() const { return currentBombing_; }
    // Loads the bombing's paint layer unless loaded before in this run, then puts a one-spot playlist
    // into the configuration model and sends "SHOW_MOVIE".
    void prepareBombing(std::shared_ptr<BombingVO> bombing);

private:
    std::shared_ptr<JsonService> request(std::function<void(const JsonServiceEvent&)> answered);
    void onBombingsLoaded(const JsonServiceEvent& event, std::int32_t page);
    void onMyBombingsLoaded(const JsonServiceEvent& event);
    // Cuts the list into pages 1 to P of the blackbook cache.
    void fillBlackbook(const BombingPageVO& whole, bool withCounts);
    void onPictureLoaded(const std::string& address);
    void onPictureFailed();
    void playCurrentBombing(const std::shared_ptr<platform::BitmapData>& picture);
    void showMessage(const char* text, bool closeOnClick, bool showOk, bool multiline = false);

    std::shared_ptr<ConfigProxy> config_;
    std::shared_ptr<ServerProxy> server_;
    std::shared_ptr<JsonService> bombingsService_;
    std::shared_ptr<JsonService> myBombingsService_;
    // The newest blackbook load, held while it waits for deletes on their way.
    std::shared_ptr<char> myBombingsLoad_;
    std::shared_ptr<platform::PictureLoader> pictureLoader_;
    // Every paint layer loaded for a single replay, by address, for the whole run.
    std::map<std::string, std::shared_ptr<platform::BitmapData>> pictures_;
    std::shared_ptr<BombingVO> currentBombing_;
    std::map<std::int32_t, std::shared_ptr<BombingPageVO>> hallOfFame_;
    std::map<std::int32_t, std::shared_ptr<BombingPageVO>> blackbook_;
    std::string galleryType_;
};

}  // namespace games
