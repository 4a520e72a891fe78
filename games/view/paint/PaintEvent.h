#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "coreLib/events/ObjectEvent.h"

namespace games {

// A plain event of the paint controls, not bubbling. "colorChange" carries the chosen colour,
// 0xRRGGBB, as a std::uint32_t.
class PaintEvent : public corelib::ObjectEvent {
public:
    static constexpr const char* COLOR_CHANGE = "colorChange";

    PaintEvent(std::string type, std::any data) : ObjectEvent(std::move(type), std::move(data)) {}

    std::unique_ptr<platform::Event> clone() const override { return cloneAs<PaintEvent>(); }

    // The colour of a "colorChange"; 0 for any other data.
    std::uint32_t color() const {
        const auto* c = std::any_cast<std::uint32_t>(&data);
        return c ? *c : 0;
    }
};

}  // namespace games
