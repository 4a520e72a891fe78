#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace games {

class SpotVO;

// The spot strip's event: a spot was chosen ("onSpotOpen"), or the strip moved to another column
// ("onSpotShow", whose spot nobody reads). It bubbles unless told otherwise.
class SpotMenuEvent : public platform::Event {
public:
    static constexpr const char* ON_SPOT_OPEN = "onSpotOpen";
    static constexpr const char* ON_SPOT_SHOW = "onSpotShow";

    SpotMenuEvent(std::string type, std::shared_ptr<SpotVO> spot, bool bubbles = true)
        : Event(std::move(type), bubbles), spotVO(std::move(spot)) {}

    std::unique_ptr<platform::Event> clone() const override { return cloneAs<SpotMenuEvent>(); }

    std::shared_ptr<SpotVO> spotVO;
};

}  // namespace games
