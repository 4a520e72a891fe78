#pragma once

#include <string>

#include "platform/core/Event.h"

namespace games {

// A plain event of the phone keys and the top bar, for the application and top bar mediators.
class ApplicationBarEvent : public platform::Event {
public:
    static constexpr const char* ON_BACK_CLICK = "onBackClick";
    static constexpr const char* ON_MENU_CLICK = "onMenuClick";
    static constexpr const char* ON_DEACTIVATE = "onDeactivate";

    explicit ApplicationBarEvent(std::string type) : Event(std::move(type)) {}
    std::unique_ptr<platform::Event> clone() const override { return cloneAs<ApplicationBarEvent>(); }
};

}  // namespace games
