/*
 * Keeps a short list of colours and a row of dots in step with it. A new colour enters at the
 * front and every dot is repainted, so the dots stay in place while the colours move along them. A
 * known colour or a click only moves the highlight, and only a click dispatches an event.
 */
#include "games/view/paintMenu/LastColorsView.h"

#include <algorithm>

#include "games/view/paint/PaintEvent.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/display/MouseEvent.h"
#include "platform/render/ColorTransform.h"

namespace games {

namespace {

constexpr int kPlainFrame = 1;
constexpr int kHighlightFrame = 2;

void tintDot(platform::MovieClip& dot, std::uint32_t color) {
    if (auto face = dot.getChildByName("mc")) face->setColorTransform(platform::ColorTransform::tint(color));
}

}  // namespace

LastColorsView::LastColorsView() {
    log = platform::Logger("games.view.paintMenu::LastColorsView");
}

void LastColorsView::addColor(std::uint32_t color) {
    // Drops the bits above 0xRRGGBB, so that 0xFFFF0000 and 0xFF0000 count as the same colour.
    color &= 0xFFFFFF;
    const auto known = std::find(colors_.begin(), colors_.end(), color);
    if (known != colors_.end()) {
        activate(colorDots_[static_cast<std::size_t>(known - colors_.begin())]);
        return;
    }
    // Either the oldest colour leaves or a dot is added, never both, so after the insert there are
    // as many dots as colours.
    if (colors_.size() >= static_cast<std::size_t>(MAX_COLORS))
        colors_.pop_back();
    else
        addDot();
    colors_.insert(colors_.begin(), color);
    repaintDots();
}

void LastColorsView::addDot() {
    const int n = static_cast<int>(colorDots_.size());
    auto dot = platform::SymbolBuilder::create(DOT_SYMBOL);
    if (!dot) {
        log.error("no art for the recent colours' dots (\"{0}\"): an empty dot stands in", DOT_SYMBOL);
        dot = std::make_shared<platform::MovieClip>();
    }
    // Dot 9 lands in column 1 of row 1, at x 28 and y 28.
    dot->setX(POS_OFFSET * (n % DOTS_PER_LINE));
    dot->setY(POS_OFFSET * (n / DOTS_PER_LINE));
    const std::size_t index = colorDots_.size();
    // Captures the place, not the colour, since repaintDots() gives the dot other colours later.
    dot->addEventListener(platform::MouseEvent::CLICK,
                          [this, index](platform::Event&) { onDotClick(index); });
    addChild(dot);
    colorDots_.push_back(std::move(dot));
}

void LastColorsView::repaintDots() {
    for (std::size_t k = 0; k < colorDots_.size() && k < colors_.size(); ++k) {
        tintDot(*colorDots_[k], colors_[k]);
        colorDots_[k]->gotoAndStop(k == 0 ? kHighlightFrame : kPlainFrame);
    }
    activeDot_ = colorDots_.empty() ? nullptr : colorDots_.front();
}

void LastColorsView::activate(const std::shared_ptr<platform::MovieClip>& dot) {
    if (activeDot_) activeDot_->gotoAndStop(kPlainFrame);
    dot->gotoAndStop(kHighlightFrame);
    activeDot_ = dot;
}

void LastColorsView::onDotClick(std::size_t index) {
    if (index >= colors_.size()) return;
    activate(colorDots_[index]);
    dispatchEvent(PaintEvent(PaintEvent::COLOR_CHANGE, colors_[index]));
}

}  // namespace games
