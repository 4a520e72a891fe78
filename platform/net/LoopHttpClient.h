#pragma once

#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/log/Logger.h"
#include "platform/net/HttpClient.h"

namespace platform {

// What every host's client shares: completions go through the run loop, never inside send, and only
// while the caller still holds its call; a request no client may send is refused the same way.
class LoopHttpClient : public HttpClient {
protected:
    LoopHttpClient(RunLoop& loop, const char* loggerName) : loop_(loop), log(loggerName) {}

    // Queues the completion for a later turn; it is dropped when the hold has gone by then.
    void deliver(std::weak_ptr<void> hold, Completion done, HttpResult result);
    // Logs the refusal (method and reason only) and queues it as the request's result.
    HttpCall refuse(const HttpRequest& request, std::shared_ptr<void> hold, Completion done, const char* reason);

    RunLoop& loop_;
    Logger log;
};

}  // namespace platform
