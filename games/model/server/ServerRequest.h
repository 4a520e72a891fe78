#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/EventDispatcher.h"
#include "platform/net/HttpCall.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResult.h"

namespace games {

// What the request classes share: sending through the Runtime's HTTP client on behalf of a request
// object held in a shared pointer, and decoding answers.
class ServerRequest {
public:
    // The community server's answers are JSON: a page of a gallery, a list of the writer's bombings,
    // an account's or upload's answer. Far beyond any of them, and a longer one fails as a transport
    // failure, which each request reports as its connection error.
    static constexpr std::size_t kMaxAnswerBytes = 2u << 20;

    using Handler = std::function<void(platform::EventDispatcher& owner, const platform::HttpResult& result)>;

    ServerRequest() = delete;

    // Sends the request, capped at kMaxAnswerBytes; the handler runs on a later turn with the owner,
    // which stays alive while it runs, and never once the owner is gone. Without an HTTP client the
    // request is refused.
    static platform::HttpCall send(platform::EventDispatcher& owner, platform::HttpRequest request,
                                   Handler handler);
    // The answer as JSON, or none when it is no JSON text.
    static std::optional<nlohmann::json> decode(const std::string& body);
};

}  // namespace games
