/*
 * Gives host clients a shared time-out, common failure results and queued completions. watch
 * restarts a request's timer, and deliver posts a result to the run loop, where the caller's hold
 * decides at that later turn whether the completion still runs.
 */
#include "platform/net/LoopHttpClient.h"

#include <cstdlib>

#include "platform/core/Numbers.h"
#include "platform/system/Settings.h"

namespace platform {

LoopHttpClient::LoopHttpClient(RunLoop& loop, const char* loggerName, const Settings* settings)
    : loop_(loop), log(loggerName) {
    if (const auto ms = positiveMs(settings, kRequestTimeoutSetting))
        requestTimeoutMs_ = static_cast<double>(*ms);
}

std::optional<long> LoopHttpClient::positiveMs(const Settings* settings, const char* name) {
    if (!settings) return std::nullopt;
    const auto value = settings->get(name);
    if (!value) return std::nullopt;
    char* end = nullptr;
    const long ms = std::strtol(value->c_str(), &end, 10);
    // The whole text must be a number above zero: "1500" passes, while "15s" stops at the "s" and
    // "0" fails the last test.
    if (end != value->c_str() && *end == '\0' && ms > 0) return ms;
    log.warn("ignoring {0}: not a positive number of milliseconds", name);
    return std::nullopt;
}

RunLoop::Id LoopHttpClient::watch(RunLoop::Id previous, std::function<void()> expired) {
    // Cancelling first leaves one timer per request. With 60000 ms, news at 50000 moves the expiry
    // to 110000.
    if (previous) loop_.cancel(previous);
    return loop_.callLater(requestTimeoutMs_, std::move(expired));
}

HttpResult LoopHttpClient::tooLarge(int status, std::size_t maxBytes) {
    return {HttpResult::Outcome::TransportFailure,
            status,
            {},
            "the answer is larger than the limit of " + std::to_string(maxBytes) + " bytes"};
}

HttpResult LoopHttpClient::timedOut(int status) const {
    return {HttpResult::Outcome::TransportFailure,
            status,
            {},
            "no answer within " + formatNumber(requestTimeoutMs_) + " ms (timed out)"};
}

void LoopHttpClient::deliver(std::weak_ptr<void> hold, Completion done, HttpResult result) {
    loop_.post([hold = std::move(hold), done = std::move(done), result = std::move(result)] {
        if (!hold.expired()) done(result);
    });
}

HttpCall LoopHttpClient::refuse(const HttpRequest& request, std::shared_ptr<void> hold, Completion done,
                                const char* reason) {
    log.info("{0} refused: {1}", request.methodName(), reason);
    // deliver takes its weak pointer before the hold is moved into the returned call; after the
    // move it would watch nothing and the completion would never run.
    deliver(hold, std::move(done), HttpResult::refused(reason));
    return HttpCall(std::move(hold));
}

}  // namespace platform
