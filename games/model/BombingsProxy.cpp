/*
 * Loads gallery pages and single pictures asynchronously, caches them and reports by notification.
 * A hall-of-fame answer is filed under the page it was asked for, while the blackbook is cut anew
 * from one merged list; both are read back under the shared bombingPage. A replay runs from
 * prepareBombing, through the picture cache or the loader, to playCurrentBombing, which leaves a
 * playlist in the configuration model. onRegister has to run first, since it supplies the models
 * and the picture loader.
 */
#include "games/model/BombingsProxy.h"

#include <nlohmann/json.hpp>

#include "games/consts/T.h"
#include "games/model/ConfigProxy.h"
#include "games/model/MovieVO.h"
#include "games/model/server/JsonService.h"
#include "games/model/server/JsonServiceEvent.h"
#include "games/model/server/ServerProxy.h"
#include "games/model/vo/BombingPageVO.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/model/vo/TrainVO.h"
#include "platform/assets/IOErrorEvent.h"
#include "platform/assets/PictureLoader.h"
#include "platform/display/Bitmap.h"
#include "platform/mvc/Facade.h"
#include "platform/net/FormEncoding.h"

namespace games {

namespace {

// Only the first 50 of the writer's server bombings are listed.
constexpr std::size_t kMaxServerBombings = 50;

// Changes one occurrence at most and returns a text without it as it came: "p=%PAGE%" with
// "%PAGE%" and "3" gives "p=3".
std::string replaceFirst(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

}  // namespace

BombingsProxy::BombingsProxy() : BaseProxy(AppConsts::BOMBINGS_PROXY) {
    log = platform::Logger("games.model::BombingsProxy");
}

void BombingsProxy::onRegister() {
    config_ = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    server_ = facade()->retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY);
    if (!config_ || !server_) log.error("the gallery model needs the configuration and the server model");

    // The loader is the model's own: its answers die with it, so the listeners may hold the model.
    pictureLoader_ = std::make_shared<platform::PictureLoader>();
    pictureLoader_->addEventListener(
        platform::Event::COMPLETE, [this](platform::Event&) { onPictureLoaded(pictureLoader_->address()); });
    pictureLoader_->addEventListener<platform::IOErrorEvent>(
        platform::IOErrorEvent::IO_ERROR, [this](platform::IOErrorEvent& event) {
            log.warn("prepareBombing() {0}", event.text());
            onPictureFailed();
        });
}

// A request per load, replacing the one before, whose answer then never comes: only the newest load
// counts, and each answer is known by the page it was asked for.
std::shared_ptr<JsonService> BombingsProxy::request(std::function<void(const JsonServiceEvent&)> answered) {
    auto service = std::make_shared<JsonService>();
    // Success and failure reach the same callback, so a handler has to look at the event's type
    // before it uses the data.
    for (const char* type : {JsonServiceEvent::SUCCESS, JsonServiceEvent::ERROR})
        service->addEventListener<JsonServiceEvent>(type, answered);
    return service;
}

// The hall-of-fame cache is keyed by page number alone, so pages of the former type would be taken
// for the new one's if they stayed.
void BombingsProxy::setGalleryType(const std::string& type) {
    galleryType_ = type;
    bombingPage = 1;
    hallOfFame_.clear();
}

void BombingsProxy::loadBombings() {
    if (!config_ || !server_) return;
    // Copied now and captured below, because bombingPage may have moved on by the time the answer
    // comes.
    const std::int32_t page = bombingPage;
    std::string address = replaceFirst(config_->getBombingsUrl(), "%PAGE%", std::to_string(page));
    address = replaceFirst(address, "%NUM%", std::to_string(AppConsts::BOMBINGS_PER_PAGE));
    // Encoded so that a character such as "&" stays inside the type's value.
    address = replaceFirst(address, "%TYPE%", platform::FormEncoding::percentEncode(galleryType_));
    // Encoded, so that a token can never add to the query; the server's tokens are plain letters and digits.
    address += "&auth_token=" + platform::FormEncoding::percentEncode(server_->tokenOrNull());
    // The model outlives its requests, which it holds.
    bombingsService_ =
        request([this, page](const JsonServiceEvent& event) { onBombingsLoaded(event, page); });
    bombingsService_->send(address, std::nullopt, "GET");
}

void BombingsProxy::onBombingsLoaded(const JsonServiceEvent& event, std::int32_t page) {
    // The order of the tests matters: the data must exist before it is read, be an object before
    // contains is asked, and hold the key before it is indexed, as a const json object needs an
    // existing key there.
    const bool usable = event.type() == JsonServiceEvent::SUCCESS && event.data && event.data->is_object() &&
                        event.data->contains("bombings") && (*event.data)["bombings"].is_array();
    if (!usable) {
        log.warn("loadBombings() page {0} of \"{1}\" could not be loaded", page, galleryType_);
        // On failure the cache keeps what it had for this page, and no HALL_OF_FAME_LOADED goes
        // out.
        showMessage(T::LOAD_BOMBING_IMAGES_ERROR, true, true, true);
        return;
    }
    auto bombingPageVO = std::make_shared<BombingPageVO>(*event.data);
    for (const auto& bombing : *bombingPageVO->bombings) {
        const auto spot = config_->getSpotBySpotId(bombing->spotId);
        // The lookup may answer with another spot than the one asked for. If "a" leads to spot
        // "b", the bombing keeps spotId "a" but gets "b" as its alternative and b's image
        // position; an exact match or no spot leaves it unchanged.
        if (!spot || spot->id == bombing->spotId) continue;
        bombing->alternativeSpotId = spot->id;
        bombing->imagePosition = spot->imagePosition;
    }
    // Stored before the notification, so that a receiver can read it through
    // getCurrentBombingPage.
    hallOfFame_[page] = std::move(bombingPageVO);
    sendNotification(AppConsts::HALL_OF_FAME_LOADED);
}

// Null means that the page is not in the cache; no load is started from here.
std::shared_ptr<BombingPageVO> BombingsProxy::getCurrentBombingPage() const {
    const auto it = hallOfFame_.find(bombingPage);
    return it == hallOfFame_.end() ? nullptr : it->second;
}

void BombingsProxy::loadMyBombings() {
    if (!config_ || !server_) return;
    BombingPageVO device;
    device.bombings = std::make_shared<BombingPageVO::Bombings>(server_->getLocalSavedBombings());
    // Pages of an earlier, longer list must not outlive it (after a deletion).
    blackbook_.clear();
    // The device's pages can be read from here on, but BLACKBOOK_LOADED is sent only after the
    // server's answer or failure.
    fillBlackbook(device, true);
    // Only the newest load counts: an earlier one's answer, or its wait for deletes, is dropped.
    myBombingsService_.reset();
    // The char carries no data; only its lifetime counts. The member keeps the one lasting
    // reference, so a newer load or the end of the model expires the weak pointer, and the waiting
    // callback returns before it touches the model.
    auto load = std::make_shared<char>();
    myBombingsLoad_ = load;
    server_->afterDeletes([this, newest = std::weak_ptr<char>(load)] {
        if (newest.expired()) return;
        myBombingsService_ = request([this](const JsonServiceEvent& event) { onMyBombingsLoaded(event); });
        myBombingsService_->send(config_->getMyBombingsUrl(),
                                 JsonService::Fields{{"auth_token", server_->tokenOrNull()}}, "GET");
    });
}

void BombingsProxy::onMyBombingsLoaded(const JsonServiceEvent& event) {
    nlohmann::json serverList = nlohmann::json::array();
    if (event.type() == JsonServiceEvent::SUCCESS && event.data && event.data->is_array()) {
        for (const auto& element : *event.data) {
            // The limit applies to the server's entries alone, before the merge: of 60 entries the
            // first 50 are kept, and the device's copies come on top.
            if (serverList.size() == kMaxServerBombings) break;
            serverList.push_back(element);
        }
    } else {
        log.info("loadMyBombings() no server bombings: the blackbook holds the device's alone");
    }
    BombingPageVO merged;
    merged.hydrateBombingArray(serverList);
    // Read again rather than kept from loadMyBombings, so that device copies changed while the
    // request ran are taken as they are now. After a failed request the server list is empty and
    // these are all there is.
    merged.addBombings(server_->getLocalSavedBombings());
    blackbook_.clear();
    fillBlackbook(merged, false);
    // A deletion may have taken the last page away: the last page that is left shows instead.
    const auto pages = static_cast<std::int32_t>(blackbook_.size());
    // With page 3 open and two pages left, page 2 becomes current. An empty blackbook leaves the
    // number alone, and getCurrentMyBombingPage then returns null.
    if (pages > 0 && bombingPage > pages) bombingPage = pages;
    sendNotification(AppConsts::BLACKBOOK_LOADED);
}

void BombingsProxy::fillBlackbook(const BombingPageVO& whole, bool withCounts) {
    const auto n = static_cast<std::int32_t>(whole.bombings->size());
    // Rounds up: if a page held 10, 21 bombings would give (21 + 9) / 10 = 3 pages, and none would
    // give 0, so that the loop adds nothing.
    const std::int32_t pages = (n + AppConsts::BOMBINGS_PER_PAGE - 1) / AppConsts::BOMBINGS_PER_PAGE;
    for (std::int32_t p = 1; p <= pages; ++p) {
        auto page = std::make_shared<BombingPageVO>();
        page->bombings = std::make_shared<BombingPageVO::Bombings>(whole.getPageBombings(p));
        page->page = p;
        page->pages = pages;
        if (withCounts) {
            // count is the size of the whole list and pageCount that of this page, which may be
            // smaller on the last one. Without counts both keep the values of a new BombingPageVO.
            page->count = n;
            page->pageCount = static_cast<std::int32_t>(page->bombings->size());
        }
        blackbook_[p] = std::move(page);
    }
}

std::shared_ptr<BombingPageVO> BombingsProxy::getCurrentMyBombingPage() const {
    const auto it = blackbook_.find(bombingPage);
    return it == blackbook_.end() ? nullptr : it->second;
}

void BombingsProxy::prepareBombing(std::shared_ptr<BombingVO> bombing) {
    currentBombing_ = std::move(bombing);
    if (!currentBombing_ || !pictureLoader_) return;
    const auto cached = pictures_.find(currentBombing_->image);
    // A picture loaded before plays at once, within this call and without the loading box.
    if (cached != pictures_.end()) return playCurrentBombing(cached->second);
    // This box closes neither by click nor by an OK button; it stays until playCurrentBombing
    // hides it or onPictureFailed shows one that can be closed.
    showMessage(T::LOAD_BOMBING_IMAGE, false, false);
    platform::LoaderContext context;
    context.checkPolicyFile = true;  // the replay draws the picture's pixels
    pictureLoader_->load(currentBombing_->image, context);
}

void BombingsProxy::onPictureLoaded(const std::string& address) {
    const auto& content = pictureLoader_->content();
    // A completed load without pixel data counts as a failure and is not cached, so the next
    // attempt loads it again.
    if (!content || !content->bitmapData()) return onPictureFailed();
    // Cached even when another bombing has become current, so a later replay of this one needs no
    // load.
    pictures_[address] = content->bitmapData();
    // A later prepareBombing may have replaced the bombing whose picture this is.
    if (currentBombing_ && currentBombing_->image == address) playCurrentBombing(content->bitmapData());
}

void BombingsProxy::onPictureFailed() {
    showMessage(T::LOAD_BOMBING_IMAGE_ERROR, true, true);
}

// Needs a current bombing, which both callers check first.
void BombingsProxy::playCurrentBombing(const std::shared_ptr<platform::BitmapData>& picture) {
    const auto spot = config_->getSpotBySpotId(currentBombing_->spotId);
    if (!spot) {
        log.error("prepareBombing() no spot for the bombing {0}: no replay", currentBombing_->id);
        // Without this the loading box, which the user cannot close, would stay open.
        sendNotification(AppConsts::HIDE_INFO_MESSEAGE);
        return;
    }
    // The picture goes on a copy, so that the configured spot does not carry it into other uses.
    auto copy = spot->clone();
    copy->bitmap = std::make_shared<platform::Bitmap>(picture, true);
    copy->bitmapData = picture;
    // The train record is shared: this reorders the configured spot's clips as well.
    if (copy->trainVO) copy->trainVO->shuffle();
    // SHOW_MOVIE has no body, so the playlist must be in the configuration model before it is
    // sent.
    config_->setMovieVO(std::make_shared<MovieVO>(std::vector<std::shared_ptr<SpotVO>>{copy}));
    sendNotification(AppConsts::SHOW_MOVIE);
    sendNotification(AppConsts::HIDE_INFO_MESSEAGE);
}

void BombingsProxy::showMessage(const char* text, bool closeOnClick, bool showOk, bool multiline) {
    // The flags change order here: multiline, last in this method's parameters, is passed ahead of
    // closeOnClick and showOk.
    sendNotification(AppConsts::SHOW_INFO_MESSEAGE,
                     std::make_shared<InfoMessageVO>(text, multiline, closeOnClick, showOk, false, 0));
}

}  // namespace games
