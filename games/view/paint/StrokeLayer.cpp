#include "games/view/paint/StrokeLayer.h"

#include <cstring>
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
      coverage_(bitmapData()->rect().grown(kMargin, kMargin)),
      alongX_(coverage_.area()) {}

int StrokeLayer::reach() const {
    return platform::BoxBlur::reach(blur_, passes_);
}

void StrokeLayer::setBlur(double blur) {
    if (blur == blur_) return;
    alongX_.clear(lines_.grown(reach(), 0));
    blur_ = blur;
    blurAlongX(lines_);
    const platform::IntRect before = extent_;
    extent_ = lines_.grown(reach(), reach()).intersection(bitmapData()->rect());
    redraw(before.united(extent_));
}

void StrokeLayer::drawSegment(const platform::Point& from, const platform::Point& to) {
    const platform::IntRect touched = platform::StrokeRasterizer::addSegment(coverage_, from, to, lineWidth_);
    if (touched.isEmpty()) return;
    lines_ = lines_.united(touched);
    blurAlongX(touched);
    const platform::IntRect changed = touched.grown(reach(), reach()).intersection(bitmapData()->rect());
    extent_ = extent_.united(changed);
    redraw(changed);
}

void StrokeLayer::clearLine() {
    coverage_.clear(lines_);
    alongX_.clear(lines_.grown(reach(), 0));
    lines_ = {};
    bitmapData()->fillRect(extent_, 0);
    extent_ = {};
}

void StrokeLayer::blurAlongX(const platform::IntRect& area) {
    // A change of the rows reaches as far beside it, and blurring there needs the coverage as far again.
    const platform::IntRect changed = area.grown(reach(), 0).intersection(coverage_.area());
    if (changed.isEmpty()) return;
    platform::CoverageMask blurred(changed.grown(reach(), 0).intersection(coverage_.area()));
    blurred.copyFrom(coverage_);
    platform::BoxBlur::apply(blurred, blur_, 0, passes_);
    const int from = changed.x - blurred.area().x;
    for (int y = changed.y; y < changed.y + changed.height; ++y)
        std::memcpy(alongX_.row(y) + (changed.x - alongX_.area().x), blurred.row(y) + from,
                    static_cast<size_t>(changed.width));
}

void StrokeLayer::redraw(const platform::IntRect& area) {
    if (area.isEmpty()) return;
    // The blur down the area's columns needs what the blur along x left within its reach above and below.
    platform::CoverageMask blurred(area.grown(0, reach()).intersection(coverage_.area()));
    blurred.copyFrom(alongX_);
    platform::BoxBlur::apply(blurred, 0, blur_, passes_);
    blurred.paint(*bitmapData(), 0, 0, area, colour_, true);
}

}  // namespace games
