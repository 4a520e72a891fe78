#include "games/view/paint/StrokeLayer.h"

#include <memory>

#include "platform/render/BoxBlur.h"
#include "platform/render/Pixel.h"
#include "platform/render/StrokeRasterizer.h"

namespace games {

namespace {

// How far beyond the draw area the line is kept, in canvas units: a line just outside blurs into the
// area as far as a blur of 40 (three passes) reaches, beyond every blur of the brush panel.
constexpr int kMargin = 60;

}  // namespace

StrokeLayer::StrokeLayer(int width, int height, double lineWidth, std::uint32_t rgb, double blur, int passes)
    : platform::Bitmap(std::make_shared<platform::BitmapData>(width, height), true),
      lineWidth_(lineWidth),
      colour_(platform::pixel::fromArgb(0xFF000000 | rgb)),
      blur_(blur),
      passes_(passes),
      coverage_(bitmapData()->rect().grown(kMargin, kMargin)) {}

int StrokeLayer::reach() const {
    return platform::BoxBlur::reach(blur_, passes_);
}

void StrokeLayer::setBlur(double blur) {
    if (blur == blur_) return;
    blur_ = blur;
    const platform::IntRect before = extent_;
    extent_ = lines_.grown(reach(), reach()).intersection(bitmapData()->rect());
    redraw(before.united(extent_));
}

void StrokeLayer::drawSegment(const platform::Point& from, const platform::Point& to) {
    const platform::IntRect touched = platform::StrokeRasterizer::addSegment(coverage_, from, to, lineWidth_);
    if (touched.isEmpty()) return;
    lines_ = lines_.united(touched);
    const platform::IntRect changed = touched.grown(reach(), reach()).intersection(bitmapData()->rect());
    extent_ = extent_.united(changed);
    redraw(changed);
}

void StrokeLayer::clearLine() {
    coverage_.clear(lines_);
    lines_ = {};
    bitmapData()->fillRect(extent_, 0);
    extent_ = {};
}

void StrokeLayer::redraw(const platform::IntRect& area) {
    if (area.isEmpty()) return;
    // The blur of the area needs the coverage within its reach around it.
    platform::CoverageMask blurred(area.grown(reach(), reach()).intersection(coverage_.area()));
    blurred.copyFrom(coverage_);
    platform::BoxBlur::apply(blurred, blur_, blur_, passes_);
    blurred.paint(*bitmapData(), 0, 0, area, colour_, true);
}

}  // namespace games
