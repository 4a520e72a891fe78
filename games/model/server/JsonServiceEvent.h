#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Event.h"

namespace games {

// The outcome of a JsonService request: "success" with the decoded answer (none when the answer was
// no JSON), or "error" without data.
class JsonServiceEvent : public platform::Event {
public:
    static constexpr const char* SUCCESS = "success";
    static constexpr const char* ERROR = "error";

    JsonServiceEvent(std::string type, std::optional<nlohmann::json> data = std::nullopt)
        : Event(std::move(type)), data(std::move(data)) {}

    std::unique_ptr<platform::Event> clone() const override { return cloneAs<JsonServiceEvent>(); }

    std::optional<nlohmann::json> data;
};

}  // namespace games
