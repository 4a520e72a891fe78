/*
 * Chains two fetches behind one hold: the second starts when the first fails.
 */
#include "platform/assets/FallbackAssetSource.h"

#include <string>
#include <utility>

namespace platform {

namespace {

// Both holds stay until the fetch is dropped: the first one's completion runs while it is held.
struct Fetches {
    AssetSource::Hold first;
    AssetSource::Hold second;
};

}  // namespace

AssetSource::Hold FallbackAssetSource::fetch(const std::string& address, std::size_t maxBytes,
                                             Completion done) {
    auto fetches = std::make_shared<Fetches>();
    // Weak, because the completion may be owned by the hold stored in fetches, and a strong
    // reference would then form a cycle.
    std::weak_ptr<Fetches> held = fetches;
    fetches->first = first_->fetch(
        address, maxBytes,
        [held, address, maxBytes, second = second_, done = std::move(done)](Result result) mutable {
            const auto alive = held.lock();
            if (!alive) return;
            if (result.ok) return done(std::move(result));
            // Stored beside the first hold, so dropping the caller's hold drops this fetch too.
            alive->second = second->fetch(
                address, maxBytes, [done = std::move(done), first = std::move(result.error)](Result result) {
                    // Reasons "a" and "b" become "a; then b".
                    if (!result.ok) result.error = first + "; then " + result.error;
                    done(std::move(result));
                });
        });
    return fetches;
}

}  // namespace platform
