#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "platform/assets/AssetSource.h"

namespace platform {

// The sources of the run's loaders, a Runtime service: one for content paths (the content folder, or
// the configured content address over HTTP), one for remote http(s) addresses and, in the phone
// editions, one for device files (the device bombing store's pictures). A missing source fails the
// fetches that need it.
class AssetSources {
public:
    void setContent(std::shared_ptr<AssetSource> source) { content_ = std::move(source); }
    void setRemote(std::shared_ptr<AssetSource> source) { remote_ = std::move(source); }
    void setDeviceFiles(std::shared_ptr<AssetSource> source) { deviceFiles_ = std::move(source); }
    AssetSource* content() const { return content_.get(); }
    AssetSource* remote() const { return remote_.get(); }
    AssetSource* deviceFiles() const { return deviceFiles_.get(); }
    // The origin ("https://host:port") of the community server: the page's in a browser, else that of
    // the configured server addresses. A server path ("/pictures/...") is fetched from there; without
    // an origin it stays refused as an absolute path.
    void setServerOrigin(std::string origin) { serverOrigin_ = std::move(origin); }
    const std::string& serverOrigin() const { return serverOrigin_; }

    // Fetches the address through the current run's sources, by its kind (AssetAddress). A refused
    // address, or one whose source the run lacks, fails with the reason; like every fetch, on a later
    // turn of the run loop and never after the hold was dropped.
    [[nodiscard]] static AssetSource::Hold fetch(const std::string& address, std::size_t maxBytes,
                                                 AssetSource::Completion done);

private:
    std::shared_ptr<AssetSource> content_;
    std::shared_ptr<AssetSource> remote_;
    std::shared_ptr<AssetSource> deviceFiles_;
    std::string serverOrigin_;
};

}  // namespace platform
