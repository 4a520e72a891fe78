#pragma once

#include <functional>

#include "platform/net/HttpCall.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResult.h"

namespace platform {

// The host's HTTP client, a Runtime service. One cookie jar serves every request of the run and is
// kept in memory only. Requests are never repeated; each ends at its answer cap or after the request
// time-out without news (LoopHttpClient).
class HttpClient {
public:
    using Completion = std::function<void(const HttpResult&)>;

    virtual ~HttpClient() = default;

    // Starts the request. The completion runs once, on a later turn of the run loop (never inside
    // send), unless the returned call is dropped first.
    [[nodiscard]] virtual HttpCall send(HttpRequest request, Completion done) = 0;
};

}  // namespace platform
