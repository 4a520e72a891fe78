#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "platform/assets/BatchItem.h"
#include "platform/assets/BatchLoader.h"
#include "platform/assets/LoaderContext.h"
#include "platform/core/Timer.h"
#include "platform/log/Logger.h"
#include "platform/mvc/Proxy.h"
#include "platform/xml/XmlDocument.h"

namespace platform {
class BatchLoaderEvent;
class Bitmap;
class Package;
class PcmSound;
}  // namespace platform

namespace games {

// Registered as "ASSET_PROXY": one named batch of files with a weighted progress, here the start
// batch (the configuration file, the four asset packages and the supplied bombings' pictures). It
// sends the progress for the splash and, once per batch, "ASSETS_LOADED": when the batch completes or
// when 3 s pass after a progress report without another, so that a file that never arrives does not
// hold the start. The train loader and the gallery picture loader are subclasses: they set their
// loaderName in their constructor and handle progress and completion themselves, never arming the
// watchdog. Create with platform::create, which builds the batch (initLoader) after construction.
class AssetsProxy : public platform::Proxy {
public:
    // One file handed to loadAssets: its address, the id it is fetched by later, its share of the
    // weighted progress, how its bytes are read and how it is fetched.
    struct FileEntry {
        std::string url;
        std::string id;
        double weight = 0;
        platform::BatchItem::Kind kind = platform::BatchItem::Kind::Package;
        platform::LoaderContext context;
    };

    static constexpr double WATCHDOG_MS = 3000;

    explicit AssetsProxy(std::string name = AppConsts::ASSET_PROXY);
    ~AssetsProxy() override;

    void initialize() override;

    // Adds the entries to the batch in their order and starts it.
    void loadAssets(const std::vector<FileEntry>& files);

    // The loaded file of that id, or none; a miss is logged as an error.
    platform::XmlDocument getXML(const std::string& id) const;
    // A new display object over the picture's pixels (shared with every other user of the picture).
    std::shared_ptr<platform::Bitmap> getBitmap(const std::string& id) const;
    // A loaded package, whose symbols are in the class space.
    std::shared_ptr<const platform::Package> getPackage(const std::string& id) const;
    std::shared_ptr<const platform::PcmSound> getSound(const std::string& id) const;
    std::optional<std::string> getText(const std::string& id) const;

    platform::BatchLoader* loader() const { return loader_.get(); }

protected:
    // Creates the batch named loaderName and the watchdog, and subscribes to both.
    virtual void initLoader();
    virtual void onAllError(const platform::BatchLoaderEvent& event);
    virtual void onAllProgress(const platform::BatchLoaderEvent& event);
    // Null when the watchdog runs it.
    virtual void onAllLoaded(const platform::BatchLoaderEvent* event);

    // Whether the item of that id is loaded as that kind; logs the miss with the kind's name.
    bool isLoaded(const std::string& id, platform::BatchItem::Kind kind, const char* kindName) const;

    std::string loaderName = "AssetsLoader";
    platform::Logger log{"games.model::AssetsProxy"};

private:
    std::unique_ptr<platform::BatchLoader> loader_;
    std::unique_ptr<platform::Timer> loadTimer_;
    // "ASSETS_LOADED" went out for the running batch.
    bool assetsLoadedSent_ = false;
};

}  // namespace games
