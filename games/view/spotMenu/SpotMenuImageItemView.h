#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "coreLib/baseClasses/View.h"

namespace games {

class SpotVO;

// One card of the spot menu, the drawn symbol "SpotMenuImageItemView": the spot's picture (a frame of
// "SpotImage") in its placeholder `image`, its location and object, and in the hardcore mode its time
// limit beside the timer icon. The content is built when the card is first added to the tree.
class SpotMenuImageItemView : public corelib::View {
public:
    explicit SpotMenuImageItemView(std::shared_ptr<SpotVO> spot);

    const std::shared_ptr<SpotVO>& spot() const { return spot_; }

    // Minutes and seconds of a time limit, each at least two digits: 90 gives "01:30".
    static std::string formatTime(std::int32_t seconds);

private:
    void build();

    std::shared_ptr<SpotVO> spot_;
    platform::Subscription addedListener_;
};

}  // namespace games
