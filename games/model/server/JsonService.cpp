/*
 * Sends form requests and reports their JSON answers as events. Each send takes a number from
 * nextId_, under which calls_ keeps the call until handle removes it, so requests on the way don't
 * disturb one another.
 */
#include "games/model/server/JsonService.h"

#include <nlohmann/json.hpp>

#include "games/model/server/JsonServiceEvent.h"
#include "games/model/server/ServerRequest.h"

namespace games {

void JsonService::send(const std::string& url, const std::optional<Fields>& fields,
                       const std::string& method) {
    const Fields given = fields.value_or(Fields{});
    const std::uint64_t id = nextId_++;
    calls_[id] =
        ServerRequest::send(*this,
                            method == "GET" ? platform::HttpRequest::get(url, given)
                                            : platform::HttpRequest::postForm(url, given),
                            [id](platform::EventDispatcher& owner, const platform::HttpResult& result) {
                                static_cast<JsonService&>(owner).handle(id, result);
                            });
}

void JsonService::handle(std::uint64_t id, const platform::HttpResult& result) {
    // Removed before the event goes out, as a listener may call send again and change the map.
    calls_.erase(id);
    if (!result.ok()) {
        log.trace("request failed: {0} (status {1}): {2}", result.outcomeName(), result.status, result.error);
        dispatchEvent(JsonServiceEvent(JsonServiceEvent::ERROR));
        return;
    }
    auto answer = ServerRequest::decode(result.body);
    if (!answer) log.trace("the answer is no JSON");
    dispatchEvent(JsonServiceEvent(JsonServiceEvent::SUCCESS, std::move(answer)));
}

}  // namespace games
