/*
 * Posts the answer to the run loop with a weak reference to the hold, so dropping the hold
 * beforehand skips both making the result and reporting it.
 */
#include "platform/assets/AssetSource.h"

#include "platform/core/RunLoop.h"

namespace platform {

AssetSource::Hold AssetSource::answerLater(RunLoop& loop, std::function<Result()> make, Completion done) {
    auto hold = std::make_shared<int>(0);
    loop.post([make = std::move(make), done = std::move(done), alive = std::weak_ptr<int>(hold)] {
        if (!alive.expired()) done(make());
    });
    return hold;
}

}  // namespace platform
