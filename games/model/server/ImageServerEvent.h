#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Event.h"

namespace games {

// The outcome of an upload: "saveSuccess" with the answer, or "saveError" with the answer that holds
// "error", an empty object, an object whose "message" tells the writer to log in again, or (for a
// request the HTTP client refused) the client's error text as a JSON string.
class ImageServerEvent : public platform::Event {
public:
    static constexpr const char* SAVE_SUCCESS = "saveSuccess";
    static constexpr const char* SAVE_ERROR = "saveError";

    ImageServerEvent(std::string type, nlohmann::json data) : Event(std::move(type)), data(std::move(data)) {}

    std::unique_ptr<platform::Event> clone() const override { return cloneAs<ImageServerEvent>(); }

    nlohmann::json data;
};

}  // namespace games
