/*
 * Picks, once in the constructor, the cheapest arithmetic that can carry out a colour transform,
 * so that the work per pixel stays in integers. Plain scaling keeps factors in 1/255 steps for the
 * premultiplied channels. Offsets or multipliers outside 0..1 select the general route, which
 * unpremultiplies, transforms, clamps and premultiplies again.
 */
#include "platform/render/PixelTransform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

// 255 * 65536 / a, so that c * table[a] >> 16 unpremultiplies without a division per pixel.
const std::array<std::uint32_t, 256>& unpremultiplyTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        // Entry 0 stays 0, as zero alpha has no quotient. For a = 128 the entry is 130560, so c =
        // 64 gives (64 * 130560 + 32768) >> 16 = 128.
        for (std::uint32_t a = 1; a < 256; ++a)
            t[a] = (255u * 65536u + a / 2) / a;
        return t;
    }();
    return table;
}

std::uint32_t to255(double m) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(m, 0.0, 1.0) * 255));
}
int to256(double m) {
    return static_cast<int>(std::lround(std::clamp(m, -256.0, 256.0) * 256));
}
int toOffset(double o) {
    return static_cast<int>(std::lround(std::clamp(o, -512.0, 512.0)));
}

}  // namespace

PixelTransform::PixelTransform(const ColorTransform& t) {
    if (t.isIdentity()) return;
    const double m[4] = {t.redMultiplier, t.greenMultiplier, t.blueMultiplier, t.alphaMultiplier};
    const double o[4] = {t.redOffset, t.greenOffset, t.blueOffset, t.alphaOffset};
    const bool unitRange = std::all_of(m, m + 4, [](double v) { return v >= 0 && v <= 1; });
    if (!t.hasOffsets() && unitRange) {
        // Premultiplied: c' * a' = c * m * a * ma.
        for (int i = 0; i < 3; ++i)
            factor_[i] = to255(m[i] * m[3]);
        factor_[3] = to255(m[3]);
        // Equal factors, as when the colour multipliers are 1 and only alpha fades, let one
        // scale() call handle all four channels.
        const bool sameForAll =
            factor_[0] == factor_[3] && factor_[1] == factor_[3] && factor_[2] == factor_[3];
        kind_ = sameForAll ? Kind::Uniform : Kind::Scale;
        uniform_ = factor_[3];
        return;
    }
    kind_ = Kind::General;
    for (int i = 0; i < 4; ++i) {
        mul_[i] = to256(m[i]);
        off_[i] = toOffset(o[i]);
    }
}

std::uint32_t PixelTransform::general(std::uint32_t p) const {
    const std::uint32_t a = pixel::alpha(p);
    const std::uint32_t inv = unpremultiplyTable()[a];
    // The product is rounded before the offset is added: c = 100, mul = 384, off = 10 give 150 +
    // 10 = 160.
    auto channel = [](int c, int mul, int off) { return std::clamp(((c * mul + 128) >> 8) + off, 0, 255); };
    auto unpremultiplied = [&](std::uint32_t c) {
        return a == 0 ? 0 : static_cast<int>(std::min<std::uint32_t>(255, (c * inv + 32768) >> 16));
    };
    const int na = channel(static_cast<int>(a), mul_[3], off_[3]);
    // Tests the new alpha, not the old one, because an alpha offset can make a fully transparent
    // pixel visible.
    if (na == 0) return 0;
    const std::uint32_t ua = static_cast<std::uint32_t>(na);
    const auto r = static_cast<std::uint32_t>(channel(unpremultiplied(pixel::red(p)), mul_[0], off_[0]));
    const auto g = static_cast<std::uint32_t>(channel(unpremultiplied(pixel::green(p)), mul_[1], off_[1]));
    const auto b = static_cast<std::uint32_t>(channel(unpremultiplied(pixel::blue(p)), mul_[2], off_[2]));
    return pixel::pack(pixel::div255(r * ua), pixel::div255(g * ua), pixel::div255(b * ua), ua);
}

}  // namespace platform
