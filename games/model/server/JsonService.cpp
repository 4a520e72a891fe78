#include "games/model/server/JsonService.h"

#include "games/model/server/JsonServiceEvent.h"
#include "platform/core/Runtime.h"
#include "platform/net/HttpClient.h"

namespace games {

void JsonService::send(const std::string& address, const std::optional<Fields>& fields,
                       const std::string& method) {
    auto* http = platform::Runtime::current().find<platform::HttpClient>();
    if (!http) {
        log.error("no HTTP client: the request is not sent");
        platform::Runtime::current().loop().post([weak = weak_from_this()] {
            if (auto self = weak.lock()) self->dispatchEvent(JsonServiceEvent(JsonServiceEvent::ERROR));
        });
        return;
    }
    platform::HttpRequest request = method == "GET"
                                        ? platform::HttpRequest::get(address, fields.value_or(Fields{}))
                                    : fields ? platform::HttpRequest::postForm(address, *fields)
                                             : platform::HttpRequest::postEmpty(address);
    call_ = http->send(std::move(request), [this](const platform::HttpResult& result) {
        if (!result.ok()) {
            log.trace("request failed: {0} {1}", result.outcomeName(), result.error);
            dispatchEvent(JsonServiceEvent(JsonServiceEvent::ERROR));
            return;
        }
        auto data = nlohmann::json::parse(result.body, nullptr, false);
        dispatchEvent(
            JsonServiceEvent(JsonServiceEvent::SUCCESS, data.is_discarded() ? nullptr : std::move(data)));
    });
}

}  // namespace games
