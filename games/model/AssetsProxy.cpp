/*
 * Runs a batch loader and turns its events into notifications, then hands out the loaded files by
 * id. Completion and the watchdog timer both end in onAllLoaded, where a flag lets a single
 * "ASSETS_LOADED" through. The getters first ask isLoaded for the id and the kind, so a wrong id,
 * a wrong kind or an unfinished file gives an empty result and a log entry.
 */
#include "games/model/AssetsProxy.h"

#include <algorithm>

#include "platform/assets/BatchLoaderEvent.h"
#include "platform/assets/Package.h"
#include "platform/assets/PcmSound.h"
#include "platform/assets/Picture.h"
#include "platform/core/Event.h"
#include "platform/display/Bitmap.h"

namespace games {

using platform::BatchItem;

AssetsProxy::AssetsProxy(std::string name) : Proxy(std::move(name)) {}

AssetsProxy::~AssetsProxy() = default;

// The batch is built here and not in the constructor, because initLoader is virtual and reads
// loaderName: during base construction a subclass has neither its override nor its own name in
// place.
void AssetsProxy::initialize() {
    Proxy::initialize();
    initLoader();
}

void AssetsProxy::initLoader() {
    loader_ = std::make_unique<platform::BatchLoader>(loaderName);
    loader_->addEventListener<platform::BatchLoaderEvent>(
        platform::Event::COMPLETE, [this](platform::BatchLoaderEvent& e) { onAllLoaded(&e); });
    loader_->addEventListener<platform::BatchLoaderEvent>(
        platform::BatchLoaderEvent::PROGRESS, [this](platform::BatchLoaderEvent& e) { onAllProgress(e); });
    loader_->addEventListener<platform::BatchLoaderEvent>(
        platform::BatchLoaderEvent::ERROR, [this](platform::BatchLoaderEvent& e) { onAllError(e); });
    // Our sources refuse what they may not fetch as an ordinary error, so there is no separate
    // security refusal to listen to.
    loadTimer_ = std::make_unique<platform::Timer>(WATCHDOG_MS);
    loadTimer_->addEventListener(platform::Timer::TIMER, [this](platform::Event&) {
        log.trace("onLoadTimer() maybe we can start now");
        onAllLoaded(nullptr);
    });
}

void AssetsProxy::loadAssets(const std::vector<FileEntry>& files) {
    // Files added to a running batch belong to it, so its flag stays and no second "ASSETS_LOADED"
    // follows. A batch that is started anew may send it again.
    if (!loader_->isRunning()) assetsLoadedSent_ = false;
    for (const FileEntry& file : files)
        loader_->add(file.url, file.id, file.weight, file.kind);
    loader_->start();
}

void AssetsProxy::onAllError(const platform::BatchLoaderEvent& event) {
    log.error("onAllError() {0}", event.toString());
}

void AssetsProxy::onAllProgress(const platform::BatchLoaderEvent& event) {
    sendNotification(AppConsts::UPDATE_ASSETS_LOAD_PROGRESS, event.progress());
    // After the start was announced, late progress still reaches the splash but no longer arms the
    // watchdog.
    if (assetsLoadedSent_) return;
    // Each report restarts the full delay: with reports at 1 s and 2 s and none after, the
    // watchdog runs at about 5 s.
    loadTimer_->reset();
    loadTimer_->start();
}

void AssetsProxy::onAllLoaded(const platform::BatchLoaderEvent* event) {
    // A batch with a failed file is not complete: the watchdog starts the program after the last
    // progress report, and the missing files are simply absent.
    if (event && !loader_->failedItems().empty()) return;
    loadTimer_->stop();
    // A batch that completes after the watchdog has already announced it ends here.
    if (assetsLoadedSent_) return;
    assetsLoadedSent_ = true;
    sendNotification(AppConsts::ASSETS_LOADED);
}

// Id, kind and status must match in one item, so a loaded picture asked for as text counts as a
// miss. The getters rely on this before they touch the loader's result.
bool AssetsProxy::isLoaded(const std::string& id, BatchItem::Kind kind, const char* kindName) const {
    const std::vector<BatchItem> items = loader_->items();
    const bool loaded = std::any_of(items.begin(), items.end(), [&](const BatchItem& item) {
        return item.id == id && item.kind == kind && item.status == BatchItem::Status::Loaded;
    });
    if (!loaded) log.error("{0} with id {1} not found! Schreibweise überprüfen.", kindName, id);
    return loaded;
}

platform::XmlDocument AssetsProxy::getXML(const std::string& id) const {
    return isLoaded(id, BatchItem::Kind::Xml, "XML") ? loader_->getXml(id) : platform::XmlDocument();
}

std::shared_ptr<platform::Bitmap> AssetsProxy::getBitmap(const std::string& id) const {
    if (!isLoaded(id, BatchItem::Kind::Picture, "Bitmap")) return nullptr;
    std::string error;
    // A picture can be loaded and still not decode; the caller then gets null, as for a missing
    // one, and the log tells the two apart.
    auto pixels = loader_->getPicture(id)->bitmap(error);
    if (!pixels) {
        log.error("getBitmap() the picture {0} does not decode: {1}", id, error);
        return nullptr;
    }
    return std::make_shared<platform::Bitmap>(std::move(pixels));
}

std::shared_ptr<const platform::Package> AssetsProxy::getPackage(const std::string& id) const {
    return isLoaded(id, BatchItem::Kind::Package, "Package") ? loader_->getPackage(id) : nullptr;
}

std::shared_ptr<const platform::PcmSound> AssetsProxy::getSound(const std::string& id) const {
    return isLoaded(id, BatchItem::Kind::Sound, "Sound") ? loader_->getSound(id) : nullptr;
}

std::optional<std::string> AssetsProxy::getText(const std::string& id) const {
    return isLoaded(id, BatchItem::Kind::Text, "Text") ? loader_->getText(id) : std::nullopt;
}

}  // namespace games
