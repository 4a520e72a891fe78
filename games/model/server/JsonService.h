#pragma once

#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/log/Logger.h"
#include "platform/net/HttpCall.h"
#include "platform/net/HttpRequest.h"

namespace games {

// One form-encoded request at a time with a JSON answer, reported as a JsonServiceEvent on a later
// turn. A new send replaces the request still on the way, whose answer never comes.
class JsonService : public platform::EventDispatcher {
public:
    using Fields = platform::HttpRequest::Fields;

    void send(const std::string& address, const std::optional<Fields>& fields = std::nullopt,
              const std::string& method = "POST");

private:
    platform::HttpCall call_;
    platform::Logger log{"games.model.server::JsonService"};
};

}  // namespace games
