#pragma once

#include <memory>

#include "platform/assets/AssetSource.h"

namespace platform {

// Serves every address from the first source and, what that one fails, from the second. The web
// edition's content: what the start needs lies packed with the page, and the rest (train packages,
// spot pictures) is fetched from beside the page when it is first needed.
class FallbackAssetSource : public AssetSource {
public:
    FallbackAssetSource(std::shared_ptr<AssetSource> first, std::shared_ptr<AssetSource> second)
        : first_(std::move(first)), second_(std::move(second)) {}

    // Fails with both sources' reasons when neither has it; dropping the hold ends whichever fetch runs.
    Hold fetch(const std::string& address, std::size_t maxBytes, Completion done) override;

private:
    std::shared_ptr<AssetSource> first_;
    std::shared_ptr<AssetSource> second_;
};

}  // namespace platform
