#pragma once

#include <memory>
#include <utility>

#include "platform/assets/AssetSource.h"

namespace platform {

// The sources of the run's batch loaders, a Runtime service: one for content paths (the content
// folder natively, the configured content address over HTTP) and one for remote http(s) addresses.
// A missing source fails the items that need it.
class AssetSources {
public:
    void setContent(std::shared_ptr<AssetSource> source) { content_ = std::move(source); }
    void setRemote(std::shared_ptr<AssetSource> source) { remote_ = std::move(source); }
    AssetSource* content() const { return content_.get(); }
    AssetSource* remote() const { return remote_.get(); }

private:
    std::shared_ptr<AssetSource> content_;
    std::shared_ptr<AssetSource> remote_;
};

}  // namespace platform
