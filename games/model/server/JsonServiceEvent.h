#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Event.h"

namespace games {

// The outcome of a JsonService request: "success" with the decoded answer (null when the answer was
// not JSON), or "error" without data.
class JsonServiceEvent : public platform::Event {
public:
    static constexpr const char* SUCCESS = "success";
    static constexpr const char* ERROR = "error";

    JsonServiceEvent(std::string type, nlohmann::json data = nullptr)
        : Event(std::move(type)), data(std::move(data)) {}

    std::unique_ptr<platform::Event> clone() const override { return cloneAs<JsonServiceEvent>(); }

    nlohmann::json data;
};

}  // namespace games
