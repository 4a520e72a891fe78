#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// Where a batch loader gets the bytes of an address: the content folder, or HTTP once the HTTP client
// backs a source. Sources are services of the run (AssetSources).
class AssetSource {
public:
    struct Result {
        bool ok = false;
        std::string bytes;
        std::string error;  // why it failed, for the log; never the bytes
    };
    using Completion = std::function<void(Result)>;
    // The caller's hold on a fetch: dropping it ends the fetch, and done is never called after that.
    using Hold = std::shared_ptr<void>;

    virtual ~AssetSource() = default;

    // Fetches a content path (AssetAddress) or a remote address, as the source serves. done runs once,
    // on a later turn of the run loop, never inside fetch.
    [[nodiscard]] virtual Hold fetch(const std::string& address, Completion done) = 0;
};

}  // namespace platform
