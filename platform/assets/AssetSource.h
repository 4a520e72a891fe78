#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class RunLoop;

// Where a loader gets the bytes of an address: the content folder, or HTTP (HttpAssetSource). Sources
// are services of the run (AssetSources).
class AssetSource {
public:
    struct Result {
        static Result failure(std::string why) { return {false, {}, std::move(why)}; }

        bool ok = false;
        std::string bytes;
        std::string error;  // why it failed, for the log; never the bytes
    };
    using Completion = std::function<void(Result)>;
    // The caller's hold on a fetch: dropping it ends the fetch, and done is never called after that.
    using Hold = std::shared_ptr<void>;

    virtual ~AssetSource() = default;

    // Fetches a content path (AssetAddress) or a remote address, as the source serves. A file or
    // answer of more than maxBytes (AssetLimits, by its kind) fails. done runs once, on a later turn of
    // the run loop, never inside fetch.
    [[nodiscard]] virtual Hold fetch(const std::string& address, std::size_t maxBytes, Completion done) = 0;

    // The hold of a fetch answered without going anywhere (a file read, a refusal): on a later turn,
    // done gets what make gives, unless the hold was dropped first.
    [[nodiscard]] static Hold answerLater(RunLoop& loop, std::function<Result()> make, Completion done);
};

}  // namespace platform
