/*
 * Ends requests through the run loop, with refusals taking the same path as real results, so
 * callers handle both in one completion.
 */
#include "platform/net/LoopHttpClient.h"

namespace platform {

void LoopHttpClient::deliver(std::weak_ptr<void> hold, Completion done, HttpResult result) {
    loop_.post([hold = std::move(hold), done = std::move(done), result = std::move(result)] {
        // Tested when the task runs, since the owner may drop the call after it was queued.
        if (!hold.expired()) done(result);
    });
}

HttpCall LoopHttpClient::refuse(const HttpRequest& request, std::shared_ptr<void> hold, Completion done,
                                const char* reason) {
    log.info("{0} refused: {1}", request.methodName(), reason);
    // Only a weak reference is queued; the hold itself moves into the returned call afterwards.
    deliver(hold, std::move(done), HttpResult::refused(reason));
    return HttpCall(std::move(hold));
}

}  // namespace platform
