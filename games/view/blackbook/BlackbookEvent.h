#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace games {

class BombingVO;

// A gallery cell's request about its bombing: open it ("show"), edit it or delete it. The sender
// chooses whether it bubbles.
class BlackbookEvent : public platform::Event {
public:
    static constexpr const char* SHOW = "show";
    static constexpr const char* EDIT = "edit";
    static constexpr const char* DELETE = "delete";

    BlackbookEvent(std::string type, std::shared_ptr<BombingVO> bombing, bool bubbles = false)
        : Event(std::move(type), bubbles), bombing(std::move(bombing)) {}

    std::unique_ptr<platform::Event> clone() const override { return cloneAs<BlackbookEvent>(); }

    std::shared_ptr<BombingVO> bombing;
};

}  // namespace games
