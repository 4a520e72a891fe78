#include "coreLib/utils/ColorUtils.h"

#include <initializer_list>

namespace corelib {

namespace {

// The whole part, kept within a channel: a ratio outside 0..1 (or NaN) must not spill into the
// neighbouring channel.
std::uint32_t channelOf(double value) {
    if (!(value > 0)) return 0;
    return value >= 255 ? 255 : static_cast<std::uint32_t>(value);
}

template <class F>
std::uint32_t mapChannels(std::uint32_t color, F channel) {
    std::uint32_t result = 0;
    for (int shift : {16, 8, 0}) {
        const double c = static_cast<double>((color >> shift) & 255);
        result |= channelOf(channel(c)) << shift;
    }
    return result;
}

}  // namespace

std::uint32_t ColorUtils::lighten(std::uint32_t color, double ratio) {
    return mapChannels(color, [ratio](double c) { return c + (255 - c) * ratio; });
}

std::uint32_t ColorUtils::darken(std::uint32_t color, double ratio) {
    return mapChannels(color, [ratio](double c) { return c * (1 - ratio); });
}

ColorUtils::ARGB ColorUtils::getARGB(std::uint32_t color) {
    return {static_cast<std::uint8_t>(color >> 24), static_cast<std::uint8_t>(color >> 16),
            static_cast<std::uint8_t>(color >> 8), static_cast<std::uint8_t>(color)};
}

}  // namespace corelib
