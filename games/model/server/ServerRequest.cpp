#include "games/model/server/ServerRequest.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/Runtime.h"
#include "platform/net/HttpClient.h"

namespace games {

platform::HttpCall ServerRequest::send(platform::EventDispatcher& owner, platform::HttpRequest request,
                                       Handler handler) {
    std::weak_ptr<platform::EventDispatcher> weak = owner.weak_from_this();
    auto done = [weak, handler = std::move(handler)](const platform::HttpResult& result) {
        if (auto alive = weak.lock()) handler(*alive, result);
    };
    platform::Runtime& runtime = platform::Runtime::current();
    platform::HttpClient* client = runtime.find<platform::HttpClient>();
    if (!client) {
        runtime.loop().post([done] { done(platform::HttpResult::refused("no HTTP client")); });
        return {};
    }
    request.maxAnswerBytes = kMaxAnswerBytes;
    return client->send(std::move(request), std::move(done));
}

std::optional<nlohmann::json> ServerRequest::decode(const std::string& body) {
    auto answer = nlohmann::json::parse(body, nullptr, false);
    // Only text that fails to parse is discarded; the text "null" is valid and gives a JSON null,
    // not an empty optional.
    if (answer.is_discarded()) return std::nullopt;
    return answer;
}

}  // namespace games
