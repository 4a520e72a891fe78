#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/log/Logger.h"
#include "platform/net/HttpClient.h"

namespace platform {

class Settings;

// What every host's client shares: completions go through the run loop, never inside send, and only
// while the caller still holds its call; a request no client may send is refused the same way. A
// request that gets no news (no bytes sent or received) for the request time-out fails as a transport
// failure, so a server that takes a connection and never answers cannot keep a caller waiting for
// ever. The time-out runs on the run loop's clock; the setting "http.requestTimeoutMs" (a positive
// number) replaces its default of a minute.
class LoopHttpClient : public HttpClient {
public:
    static constexpr const char* kRequestTimeoutSetting = "http.requestTimeoutMs";
    static constexpr double kDefaultRequestTimeoutMs = 60000;

    double requestTimeoutMs() const { return requestTimeoutMs_; }

protected:
    LoopHttpClient(RunLoop& loop, const char* loggerName, const Settings* settings);

    // The setting's value when it is a positive whole number of milliseconds; otherwise none, with a
    // warning for a value that is not.
    std::optional<long> positiveMs(const Settings* settings, const char* name);
    // (Re)starts a request's time-out: previous (0 for none) is cancelled, expired runs on the loop
    // once the time-out passes without another call. Returns the new timer.
    RunLoop::Id watch(RunLoop::Id previous, std::function<void()> expired);
    // The failures every client reports the same way.
    static HttpResult tooLarge(int status, std::size_t maxBytes);
    HttpResult timedOut(int status) const;

    // Queues the completion for a later turn; it is dropped when the hold has gone by then.
    void deliver(std::weak_ptr<void> hold, Completion done, HttpResult result);
    // Logs the refusal (method and reason only) and queues it as the request's result.
    HttpCall refuse(const HttpRequest& request, std::shared_ptr<void> hold, Completion done,
                    const char* reason);

    RunLoop& loop_;
    Logger log;

private:
    double requestTimeoutMs_ = kDefaultRequestTimeoutMs;
};

}  // namespace platform
