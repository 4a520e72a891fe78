#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/log/Logger.h"
#include "platform/net/HttpCall.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResult.h"

namespace games {

// A form-encoded request with a JSON answer, reported as a JsonServiceEvent. One object may have
// several requests on the way; each is answered. Hold it in a shared pointer: an answer is dropped
// once the service is gone, and the service stays alive while its event is dispatched.
class JsonService : public platform::EventDispatcher {
public:
    using Fields = platform::HttpRequest::Fields;

    // A POST sends the fields form-encoded (an empty body without fields); a GET appends them to the
    // address's query. Any other method is taken as POST.
    void send(const std::string& url, const std::optional<Fields>& fields = std::nullopt,
              const std::string& method = "POST");

private:
    void handle(std::uint64_t id, const platform::HttpResult& result);

    platform::Logger log{"games.model.server::JsonService"};
    std::map<std::uint64_t, platform::HttpCall> calls_;
    std::uint64_t nextId_ = 0;
};

}  // namespace games
