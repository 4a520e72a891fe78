#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "coreLib/baseClasses/View.h"

namespace games {

// The recent colours of the brush panel: up to 16 colours, newest first, shown as dots of the drawn
// symbol "ColorDot_design" (child `mc` tinted with the colour; frame 1 plain, frame 2 highlighted) in
// two rows of eight. Dot k always shows colors()[k]. A click on a dot highlights it and dispatches
// PaintEvent "colorChange" with its colour; the order stays.
class LastColorsView : public corelib::View {
public:
    static constexpr const char* DOT_SYMBOL = "ColorDot_design";
    static constexpr int POS_OFFSET = 28;
    static constexpr int DOTS_PER_LINE = 8;
    // A colour that would begin this row makes room instead.
    static constexpr int LINES = 3;
    static constexpr int MAX_COLORS = DOTS_PER_LINE * (LINES - 1);

    LastColorsView();

    // A recorded colour only moves the highlight to its dot; a new one goes first, highlighted,
    // dropping the oldest when the list is full.
    void addColor(std::uint32_t color);

    const std::vector<std::uint32_t>& colors() const { return colors_; }
    const std::vector<std::shared_ptr<platform::MovieClip>>& colorDots() const { return colorDots_; }
    // The highlighted dot, or null.
    const std::shared_ptr<platform::MovieClip>& activeDot() const { return activeDot_; }

private:
    void addDot();
    void repaintDots();
    void activate(const std::shared_ptr<platform::MovieClip>& dot);
    void onDotClick(std::size_t index);

    std::vector<std::uint32_t> colors_;
    std::vector<std::shared_ptr<platform::MovieClip>> colorDots_;
    std::shared_ptr<platform::MovieClip> activeDot_;
};

}  // namespace games
